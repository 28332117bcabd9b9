# Fails unless PROGRAM imports nothing but Windows' own DLLs (no C++ runtime, thread library or
# other DLL that a plain Windows installation lacks), and from them only functions that
# Windows 7 has: each must be declared by the Windows headers of COMPILER when they are asked
# for Windows 7. With AT_START, a list of DLLs, it also fails when PROGRAM imports any other:
# an imported DLL is loaded at each start, however seldom it is used. Run with -DOBJDUMP=...
# -DCOMPILER=... -DPROGRAM=... -DWORK=<a folder of the build, for the header probe>
# [-DAT_START=...]
set(system_dlls
  advapi32 comctl32 comdlg32 gdi32 kernel32 msimg32 msvcrt ole32 oleacc oleaut32 shell32
  user32 uxtheme version)

if(DEFINED AT_START)
  string(REPLACE "," ";" AT_START "${AT_START}")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()

# The header's least version: the program asks for 6.1, Windows 7.
string(REGEX MATCH "MajorSubsystemVersion[ \t]+([0-9]+)" major "${dump}")
set(major ${CMAKE_MATCH_1})
string(REGEX MATCH "MinorSubsystemVersion[ \t]+([0-9]+)" minor "${dump}")
set(minor ${CMAKE_MATCH_1})
if(NOT "${major}.${minor}" STREQUAL "6.1")
  message(FATAL_ERROR "${PROGRAM} asks for Windows ${major}.${minor}, not 6.1 (Windows 7)")
endif()

# What Windows 7 declares, as the headers give it for that version.
if(NOT WORK)
  message(FATAL_ERROR "no WORK folder given")
endif()
set(probe ${WORK}/windows7_api.h)
file(WRITE ${probe} "#include <windows.h>\n#include <commctrl.h>\n#include <oleacc.h>\n")
execute_process(
  COMMAND ${COMPILER} -E -x c++ -DUNICODE -D_WIN32_WINNT=0x0601 -DWINVER=0x0601
    -DNTDDI_VERSION=0x06010000 ${probe}
  OUTPUT_VARIABLE declared RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${COMPILER} could not read the Windows headers")
endif()
string(REGEX REPLACE "[ \t\r\n]+\\(" "(" declared "${declared}")

string(REGEX MATCHALL "[^\r\n]+" lines "${dump}")
set(dll "")
foreach(line IN LISTS lines)
  if(line MATCHES "DLL Name: (.+)")
    string(STRIP "${CMAKE_MATCH_1}" dll)
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    list(FIND system_dlls "${name}" known)
    if(known EQUAL -1 AND NOT name MATCHES "^api-ms-win-")
      list(APPEND foreign "${dll}")
    endif()
    if(DEFINED AT_START)
      list(FIND AT_START "${name}" needed)
      if(needed EQUAL -1)
        list(APPEND loaded_at_start "${dll}")
      endif()
    endif()
    message(STATUS "imports ${dll}")
  elseif(line MATCHES "^\t[0-9a-f]+[ \t]+[0-9]+[ \t]+([A-Za-z_][A-Za-z0-9_]*)$")
    set(function ${CMAKE_MATCH_1})
    if(NOT name STREQUAL "msvcrt" AND NOT name MATCHES "^api-ms-win-")
      string(FIND "${declared}" "${function}(" at)
      if(at EQUAL -1)
        list(APPEND newer "${dll}!${function}")
      endif()
    endif()
  endif()
endforeach()
if(NOT dll)
  message(FATAL_ERROR "no import table found in ${PROGRAM}")
endif()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not have: ${foreign}")
endif()
if(loaded_at_start)
  message(FATAL_ERROR "${PROGRAM} loads at each start what it needs only at times: "
    "${loaded_at_start}")
endif()
if(newer)
  message(FATAL_ERROR "${PROGRAM} imports what Windows 7 lacks: ${newer}")
endif()
