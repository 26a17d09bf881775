# The Windows install: one folder with the program (its icon and version built in), the Qt and
# MinGW libraries and the plugins it loads, Qt's Ukrainian translation, and the licences: ours, and
# Qt's with where its source is. An NSIS installer and a portable zip are made of the folder.
set(windows_dir ${CMAKE_CURRENT_SOURCE_DIR}/windows)

# The icon, made from the scalable one at the sizes Windows asks for.
find_program(ABITURIENT_RSVG rsvg-convert REQUIRED)
find_program(ABITURIENT_ICOTOOL icotool REQUIRED)
set(ABITURIENT_ICO ${CMAKE_CURRENT_BINARY_DIR}/Abiturient.ico)
set(icon_pngs)
foreach(size IN ITEMS 16 24 32 48 256)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${ABITURIENT_RSVG} -w ${size} -h ${size} -o ${png}
                               ${CMAKE_CURRENT_SOURCE_DIR}/${ABITURIENT_APP_ID}.svg
                       DEPENDS ${ABITURIENT_APP_ID}.svg VERBATIM)
    list(APPEND icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${ABITURIENT_ICO}
                   COMMAND ${ABITURIENT_ICOTOOL} -c -o ${ABITURIENT_ICO} ${icon_pngs}
                   DEPENDS ${icon_pngs} VERBATIM)
add_custom_target(abiturient_icon DEPENDS ${ABITURIENT_ICO})
configure_file(${windows_dir}/Abiturient.rc.in Abiturient.rc @ONLY)
target_sources(Abiturient PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Abiturient.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Abiturient.rc TARGET_DIRECTORY Abiturient
                            PROPERTIES OBJECT_DEPENDS ${ABITURIENT_ICO})
add_dependencies(Abiturient abiturient_icon)

install(TARGETS Abiturient RUNTIME DESTINATION .)
install(FILES ${windows_dir}/qt.conf DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
# The C++ run-time libraries the program and Qt link, from the compiler that built them.
foreach(library IN ITEMS libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not know where ${library} is")
    endif()
    install(FILES ${path} DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)

# Qt's own texts in Ukrainian (the context menus, among them), which the program loads at start.
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_uk.qm DESTINATION translations)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/Qt)

# The portable zip is CPack's; the installer is our own NSIS script (installer.nsi), which
# packages.cmake builds from the same install folder.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME abiturient-${PROJECT_VERSION}-win64)
find_program(ABITURIENT_MAKENSIS makensis REQUIRED)
configure_file(${windows_dir}/installer.nsi installer.nsi @ONLY)
