# Installation and the Debian package.
#
# cmake --install puts, under any prefix:
#   bin/zorvik                      the program (works in its current folder)
#   bin/zorvik-launcher             the desktop entry's command (prepares the user's folder)
#   share/zorvik/                   the installed catalogues and first-run selections
#   share/applications/, share/metainfo/, share/icons/hicolor/scalable/apps/
#   share/doc/zorvik/Gelasio-OFL.txt  the licence of the font built into the program
#   share/doc/zorvik/copyright      both licences, in Debian's machine-readable format
#   share/doc/zorvik/changelog.gz   the release history, in Debian's changelog format
#   share/man/man1/                 the manual pages of both commands, gzipped
#   share/lintian/overrides/zorvik  what Debian's package checker must not report, and why
# cpack -G DEB makes a package whose dependencies dpkg-shlibdeps computes.
include(GNUInstallDirs)

set(ZORVIK_APP_ID io.github.zorvik.Zorvik)
set(ZORVIK_CATEGORY_WORDS DISTANCE TIME VELOCITY ACCELERATION MASS ENERGY FORCE AREA VOLUME
    DENSITY POWER PRESSURE)

install(TARGETS zorvik zorvik-launcher RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's version notes, as Debian's
# own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program zorvik zorvik-launcher)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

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

# Documents in the form Debian's policy asks for: gzip -9n leaves out the name and time,
# so the same source gives the same bytes.
find_program(ZORVIK_GZIP gzip REQUIRED)
set(zorvik_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zorvik)

# Each text of a DEP-5 License paragraph: lines indented by one blank, empty lines as " .".
function(zorvik_dep5_license_text out_var file first_line)
  file(READ ${file} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  string(FIND "${text}" "${first_line}" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${file} has no line \"${first_line}\"")
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  # Twice, since one pass skips every second line of a run of empty lines.
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  string(REPLACE "\n \n" "\n .\n" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
zorvik_dep5_license_text(ZORVIK_LICENSE_EXPAT ${PROJECT_SOURCE_DIR}/LICENSE "Permission is")
zorvik_dep5_license_text(ZORVIK_LICENSE_OFL ${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt
                         "SIL OPEN FONT LICENSE")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/doc/copyright
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright DESTINATION ${zorvik_doc_dir})

set(zorvik_gzipped_docs)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog
            ${PROJECT_BINARY_DIR}/doc/changelog
    COMMAND ${ZORVIK_GZIP} -9nf ${PROJECT_BINARY_DIR}/doc/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
list(APPEND zorvik_gzipped_docs ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${zorvik_doc_dir})

foreach(page zorvik.1 zorvik-launcher.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page}
                 @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${page}.gz
      COMMAND ${ZORVIK_GZIP} -9nkf ${PROJECT_BINARY_DIR}/man/${page}
      DEPENDS ${PROJECT_BINARY_DIR}/man/${page} VERBATIM)
  list(APPEND zorvik_gzipped_docs ${PROJECT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(zorvik_docs ALL DEPENDS ${zorvik_gzipped_docs})

# Read by Debian's package checker: the one tag it reports that does not apply here.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zorvik)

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
# Lines of at most 79 characters: the package's control file indents each by one blank.
set(CPACK_PACKAGE_DESCRIPTION
    "Zorvik converts a physical quantity between the units of one of twelve\n\
categories (distance, time, velocity, acceleration, mass, energy, force, area,\n\
volume, density, power, pressure) and shows each result with its SI prefix,\n\
a short-scale English word and the notations 10^n and e+n. Unit catalogues\n\
are plain text files that each user can edit in their own folder; upgrades\n\
keep the user's edits and saved units.")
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
