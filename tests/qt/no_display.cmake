# Every way of not reaching a graphical session ends in the program's one sentence and status 1,
# never in the toolkit's abort: no display named, an X display that does not answer, a Wayland
# socket that does not exist, and Wayland asked for by name with no compositor.
set(runtime ${CMAKE_CURRENT_BINARY_DIR}/no-session-runtime)
file(MAKE_DIRECTORY ${runtime})
set(cases
  "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
  "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97"
  "-u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=no-such-socket XDG_RUNTIME_DIR=${runtime}"
  "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-socket XDG_RUNTIME_DIR=${runtime} DISPLAY=:97")
foreach(words IN LISTS cases)
  separate_arguments(case UNIX_COMMAND "${words}")
  execute_process(COMMAND env ${case} ${PROGRAM}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "env ${case}: status ${status}, not 1: ${err}")
  endif()
  if(NOT err MATCHES "^[^\n.]*graphical session[^\n.]*\\.\n$")
    message(FATAL_ERROR "env ${case}: not one sentence about the graphical session: '${err}'")
  endif()
endforeach()
