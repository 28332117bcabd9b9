# Fails unless PROGRAM imports nothing but Windows' own DLLs: no C++ runtime, thread library or
# other DLL that a plain Windows installation lacks. Run with -DOBJDUMP=... -DPROGRAM=...
set(system_dlls
  advapi32 comctl32 comdlg32 gdi32 kernel32 msimg32 msvcrt ole32 oleacc oleaut32 shell32
  user32 uxtheme version)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "no import table found in ${PROGRAM}")
endif()
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  list(FIND system_dlls "${name}" known)
  if(known EQUAL -1 AND NOT name MATCHES "^api-ms-win-")
    list(APPEND foreign "${dll}")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not have: ${foreign}")
endif()
