# The Windows install, included from packaging/CMakeLists.txt (whose names and CPack settings it
# shares): one folder with the program (its icon and version built in), the Qt and MinGW libraries
# and the plugins it loads, Qt's Ukrainian translation, and the licences: ours, and Qt's with where
# its source is. An NSIS installer and a portable zip are made of the folder; the tests of
# packaging/windows/tests use them under Wine.
install(TARGETS Abiturient RUNTIME DESTINATION .)
install(FILES windows/qt.conf DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES ${ABITURIENT_MINGW_RUNTIME} DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
# The windowsvista style: its own plugin up to Qt 6.6, one with the windows11 style from 6.7.
if(TARGET Qt6::QModernWindowsStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin> DESTINATION plugins/styles)
else()
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
endif()

# Qt's own texts in Ukrainian (the context menus, among them), which the program loads at start.
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_uk.qm
        DESTINATION translations)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/Qt)

# packages.cmake makes the portable zip and the installer (our own NSIS script, installer.nsi)
# of one staged install folder, so that both ship the same files; `cpack` makes the same zip.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME abiturient-${PROJECT_VERSION}-win64)
find_program(ABITURIENT_MAKENSIS makensis REQUIRED)
# The installer's welcome and last pages show the icon's artwork on white, in the picture's place
# of 164 x 314 pixels, as a 24-bit BMP, the one kind the installer framework shows.
find_program(ABITURIENT_PNGTOPNM pngtopnm REQUIRED)
find_program(ABITURIENT_PPMTOBMP ppmtobmp REQUIRED)
set(ABITURIENT_WIZARD_BMP ${CMAKE_CURRENT_BINARY_DIR}/wizard.bmp)
set(wizard_png ${CMAKE_CURRENT_BINARY_DIR}/wizard.png)
add_custom_command(OUTPUT ${ABITURIENT_WIZARD_BMP}
                   COMMAND ${ABITURIENT_RSVG} -w 132 -h 132 --page-width 164 --page-height 314
                           --left 16 --top 32 --background-color white -o ${wizard_png}
                           ${CMAKE_CURRENT_SOURCE_DIR}/${ABITURIENT_APP_ID}.svg
                   COMMAND sh -c "\"$0\" -mix -background white \"$1\" | \"$2\" -bpp 24 >\"$3\""
                           ${ABITURIENT_PNGTOPNM} ${wizard_png} ${ABITURIENT_PPMTOBMP}
                           ${ABITURIENT_WIZARD_BMP}
                   DEPENDS ${ABITURIENT_APP_ID}.svg VERBATIM)
add_custom_target(abiturient_wizard_bitmap ALL DEPENDS ${ABITURIENT_WIZARD_BMP})
configure_file(windows/installer.nsi installer.nsi @ONLY)

if(BUILD_TESTING)
    add_subdirectory(windows/tests)
endif()
