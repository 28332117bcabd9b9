# Includes run one way: main.cpp -> shell/ -> composer_window/ -> composition/, art/ and
# platform/; art/ -> platform/; each backend -> platform/. Lists every include of a folder that
# reaches against that way.
set(forbidden
  "composition|composer_window/ shell/ platform/ art/"
  "platform|composition/ composer_window/ shell/ art/"
  "art|composition/ composer_window/ shell/"
  "composer_window|shell/")
set(found "")
foreach(rule IN LISTS forbidden)
  string(REPLACE "|" ";" rule "${rule}")
  list(GET rule 0 folder)
  list(GET rule 1 targets)
  separate_arguments(targets)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      foreach(target IN LISTS targets)
        if(line MATCHES "^#include \"${target}")
          file(RELATIVE_PATH where "${SOURCE_DIR}" "${source}")
          string(APPEND found "\n  ${where}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes against the one way:${found}")
endif()
