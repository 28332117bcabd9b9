# Builds the web page with Debian's Emscripten. Its optimiser runs on node and needs Debian's
# node modules (the preset sets NODE_PATH for that). Test programs run under node, through the
# test controller of tests/web where they drive a browser.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
