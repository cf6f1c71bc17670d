# Desktop integration of `cmake --install` and the Debian package built by CPack (`cpack -G DEB`).

install(TARGETS veldrin RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/veldrin.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/veldrin-mime.xml DESTINATION share/mime/packages
        RENAME veldrin.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/app-icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME veldrin.svg)

# A plain install refreshes the MIME and desktop databases of its prefix so that a double-click on a diary
# opens Veldrin at once. Staged installs (DESTDIR, the package) leave that to the system: Debian's
# shared-mime-info and desktop-file-utils refresh them through dpkg triggers.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(VELDRIN_UPDATE_MIME update-mime-database)
    find_program(VELDRIN_UPDATE_DESKTOP update-desktop-database)
    if(VELDRIN_UPDATE_MIME)
      execute_process(COMMAND "${VELDRIN_UPDATE_MIME}" "${CMAKE_INSTALL_PREFIX}/share/mime")
    endif()
    if(VELDRIN_UPDATE_DESKTOP)
      execute_process(COMMAND "${VELDRIN_UPDATE_DESKTOP}" -q "${CMAKE_INSTALL_PREFIX}/share/applications")
    endif()
  endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldrin)
set(CPACK_PACKAGE_VENDOR "Veldrin")
set(CPACK_PACKAGE_CONTACT "Veldrin developers <veldrin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop diary: dated pages in one scrolling view, text marked with themes")
set(CPACK_PACKAGE_DESCRIPTION
    "Veldrin is a single-user desktop diary. You write into one continuous, scrolling view of dated pages; any character can be marked with a coloured theme; a diary is one SQLite file with the extension .dry.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by dpkg-shlibdeps: the fonts the layout measures with, Qt's own texts in
# German and Russian, the SVG plug-ins that draw the icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
include(CPack)
