# Builds the web page with Debian's Emscripten. Its optimiser runs on node and needs Debian's
# node modules (the preset sets NODE_PATH for that). Test programs run under node, through the
# test controller of tests/web where they drive a browser.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Whole-program optimisation, the system libraries' included: a smaller module starts sooner.
set(CMAKE_CXX_FLAGS_INIT "-flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto")
