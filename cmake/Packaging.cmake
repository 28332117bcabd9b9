# `cpack` makes a Debian package on Linux, a zip of the executable and an installer for
# Windows, and a zip of the page for a static host.
set(PROMPTCRAFT_APP_ID example.wrenfield.Promptcraft)
# The day this version was released, in the changelog, the manual page and the AppStream file.
set(PROMPTCRAFT_RELEASE_DATE 2026-12-22)
set(PROMPTCRAFT_CHANGELOG_DATE "Tue, 22 Dec 2026 00:00:00 +0000")

set(CPACK_PACKAGE_NAME promptcraft)
set(CPACK_PACKAGE_VENDOR Wrenfield)
set(CPACK_PACKAGE_CONTACT "Wrenfield <promptcraft@wrenfield.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Generate Message Boxes")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.wrenfield.example/)
# What users get carries no symbols.
set(CPACK_STRIP_FILES ON)

if(EMSCRIPTEN)
  # The page is a file to serve, not a program to strip.
  install(FILES $<TARGET_FILE:promptcraft> DESTINATION .)
  set(CPACK_STRIP_FILES OFF)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "promptcraft-${PROJECT_VERSION}-web")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(WIN32)
  install(TARGETS promptcraft RUNTIME DESTINATION .)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_FILE_NAME "promptcraft-${PROJECT_VERSION}-windows")
  set(CPACK_PROMPTCRAFT_INSTALLER_NAME "promptcraft-${PROJECT_VERSION}-windows-setup")
  # The installer script is the project's own (packaging/windows/NSIS.template.in): a 64-bit
  # installer for the current user, with no administrator rights.
  list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Promptcraft)
  set(CPACK_NSIS_DISPLAY_NAME Promptcraft)
  set(CPACK_NSIS_PACKAGE_NAME Promptcraft)
  set(CPACK_NSIS_COMPRESSOR lzma)
  set(CPACK_PROMPTCRAFT_VERSION_TEXT ${PROMPTCRAFT_VERSION_TEXT})
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake)
else()
  install(TARGETS promptcraft RUNTIME DESTINATION bin)

  # The desktop's metadata: the menu entry and the software centres' entry, both named by the
  # program's AppStream id; the icons come from the Qt backend.
  set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)
  configure_file(${linux}/${PROMPTCRAFT_APP_ID}.metainfo.xml.in
    ${PROMPTCRAFT_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${linux}/${PROMPTCRAFT_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PROMPTCRAFT_APP_ID}.metainfo.xml
    DESTINATION share/metainfo)

  # The manual page and the changelog go in compressed as Debian expects: the most, and with no
  # time stamp, so that every build gives the same bytes.
  configure_file(${linux}/promptcraft.1 promptcraft.1 @ONLY)
  configure_file(${linux}/changelog.in changelog @ONLY)
  set(docs ${CMAKE_CURRENT_BINARY_DIR}/promptcraft.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  foreach(doc IN LISTS docs)
    string(REGEX REPLACE "\\.gz$" "" plain ${doc})
    add_custom_command(OUTPUT ${doc}
      COMMAND gzip -9nc ${plain} > ${doc}
      DEPENDS ${plain})
  endforeach()
  add_custom_target(package_docs ALL DEPENDS ${docs})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/promptcraft.1.gz DESTINATION share/man/man1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${linux}/copyright
    DESTINATION share/doc/promptcraft)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  # The long description, as Debian shows it under the summary: lines of at most 80 columns.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Promptcraft composes a message box for Visual Basic programmers through a
three-page wizard: the icon and the buttons; the title, the message, the
modality and the default button; and the commands.

It then either shows that message box at once, or puts Visual Basic source
code that produces it on the clipboard, ready to paste into a program.]])
  # The libraries come from dpkg-shlibdeps; what the program loads only at run time is named
  # here: the dialog font, and Qt's platform plugins for X (found by the Qt backend) and for
  # Wayland.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(run_time fonts-liberation2 ${PROMPTCRAFT_XCB_PLUGIN_PACKAGE} qt6-wayland)
  list(JOIN run_time ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()
include(CPack)
