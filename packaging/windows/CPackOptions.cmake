# Read by cpack once per generator: the installer is named apart from the portable zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PROMPTCRAFT_INSTALLER_NAME}")
endif()
