execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${PROGRAM}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(status EQUAL 0)
  message(FATAL_ERROR "the program started without a display")
endif()
if(NOT err MATCHES "^[^\n.]*graphical session[^\n.]*\\.\n$")
  message(FATAL_ERROR "not one sentence about the graphical session: '${err}'")
endif()
