# Desktop integration of `cmake --install` and the Debian package built by CPack (`cpack -G DEB`).

install(TARGETS veldrin RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/veldrin.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/veldrin-mime.xml DESTINATION share/mime/packages
        RENAME veldrin.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/app-icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME veldrin.svg)

# Debian policy: every package carries its copyright and a compressed changelog. gzip -n keeps the name and
# time out of the archive, so the package is the same from build to build.
set(VELDRIN_CHANGELOG ${PROJECT_SOURCE_DIR}/resources/package/changelog)
set(VELDRIN_MANPAGE ${PROJECT_SOURCE_DIR}/resources/package/veldrin.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELDRIN_CHANGELOG} ${VELDRIN_MANPAGE})
foreach(source changelog veldrin.1)
  execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/resources/package/${source}
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/${source}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION share/doc/veldrin)
install(FILES ${CMAKE_BINARY_DIR}/veldrin.1.gz DESTINATION share/man/man1)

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
set(CPACK_PACKAGE_CONTACT "Veldrin developers <developers@veldrin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop diary: dated pages in one scrolling view, text marked with themes")
set(CPACK_PACKAGE_DESCRIPTION "Veldrin is a single-user desktop diary. You write into one
continuous, scrolling view of dated pages; any character can be marked with
a coloured theme; a diary is one SQLite file with the extension .dry.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so not found by dpkg-shlibdeps: the fonts the layout measures with, Qt's own texts in
# German and Russian, the SVG plug-ins that draw the icons, the time zones that Day One entries name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n, libqt6svg6, tzdata")
# Spelling checks against whatever Hunspell dictionaries are installed; English at least, as a rule.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hunspell-en-us | hunspell-dictionary")
include(CPack)
