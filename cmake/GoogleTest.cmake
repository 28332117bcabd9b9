if(CMAKE_CROSSCOMPILING AND (WIN32 OR EMSCRIPTEN))
  # The Windows and web cross builds compile GoogleTest from the sources of Debian's googletest
  # package, with the same compiler and flags as the tests, under the names find_package would
  # give. The web's test programs run under node, with no threads.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gmock gtest_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
  # The test programs are listed when CTest starts, through their emulator, not while building.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
else()
  # GoogleTest from Debian's packages.
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)
