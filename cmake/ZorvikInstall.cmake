# Installation and the Debian package.
#
# cmake --install puts, under any prefix:
#   bin/zorvik                      the program (works in its current folder)
#   bin/zorvik-launcher             the desktop entry's command (prepares the user's folder)
#   share/zorvik/                   the installed catalogues and first-run selections
#   share/applications/, share/metainfo/, share/icons/hicolor/scalable/apps/
#   share/doc/zorvik/Gelasio-OFL.txt  the licence of the font built into the program
# cpack -G DEB makes a package whose dependencies dpkg-shlibdeps computes.
include(GNUInstallDirs)

set(ZORVIK_APP_ID io.github.zorvik.Zorvik)
set(ZORVIK_CATEGORY_WORDS DISTANCE TIME VELOCITY ACCELERATION MASS ENERGY FORCE AREA VOLUME
    DENSITY POWER PRESSURE)

install(TARGETS zorvik zorvik-launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(zorvik_data_files)
foreach(word IN LISTS ZORVIK_CATEGORY_WORDS)
  list(APPEND zorvik_data_files
       ${PROJECT_SOURCE_DIR}/data/${word}.txt ${PROJECT_SOURCE_DIR}/data/view_${word}.txt)
endforeach()
install(FILES ${zorvik_data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvik
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The window's bundled Gelasio font is under the SIL Open Font License, which travels with it.
install(FILES ${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zorvik RENAME Gelasio-OFL.txt)

set(zorvik_desktop_dir ${PROJECT_SOURCE_DIR}/desktop)
install(FILES ${zorvik_desktop_dir}/${ZORVIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zorvik_desktop_dir}/${ZORVIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${zorvik_desktop_dir}/${ZORVIK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zorvik developers")
set(CPACK_PACKAGE_CONTACT "The Zorvik developers <zorvik@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "unit converter with the power of ten in words")
set(CPACK_PACKAGE_DESCRIPTION
    "Zorvik converts a physical quantity between the units of one of twelve categories\n\
(distance, time, velocity, acceleration, mass, energy, force, area, volume, density,\n\
power, pressure) and shows each result with its SI prefix, a short-scale English word\n\
and the notations 10^n and e+n. Unit catalogues are plain text files that each user\n\
can edit in their own folder; upgrades keep the user's edits and saved units.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/zorvik/zorvik)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's platform plugins (xcb,
# wayland) and a font for the controls' text.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
