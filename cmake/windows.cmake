# What the build does for Windows alone, included from the root's CMakeLists.txt. The program is built
# on Linux with MinGW-w64 (the `windows` preset: cmake/mingw-w64-x86_64.cmake under Qt's own
# toolchain file) and its tests run under Wine; abiturient_windows_packages below makes its install,
# installer and zip, at their place in packaging/.

enable_language(RC) # the executable's icon and version resource

# The C++ run-time libraries the program and Qt link, from the compiler that built them: shipped
# beside the program, and found in their folders by Wine when the tests run what the build made.
set(ABITURIENT_MINGW_RUNTIME "")
set(ABITURIENT_MINGW_RUNTIME_DIRS "")
foreach(library IN ITEMS libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not know where ${library} is")
    endif()
    file(REAL_PATH "${path}" path)
    get_filename_component(folder "${path}" DIRECTORY)
    list(APPEND ABITURIENT_MINGW_RUNTIME "${path}")
    list(APPEND ABITURIENT_MINGW_RUNTIME_DIRS "${folder}")
endforeach()
list(REMOVE_DUPLICATES ABITURIENT_MINGW_RUNTIME_DIRS)

# Built on Linux, what the build made runs under Wine (tests/underwine.sh), in a prefix of the
# build's own, with Qt's and MinGW's libraries found where they are: CTest's tests through the
# cross-compiling emulator, anything else through the build's underwine.sh of the same command
# (scripts/screenshot.sh starts the program with it).
if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/underwine.sh
        ${PROJECT_BINARY_DIR}/wine ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}
        ${ABITURIENT_MINGW_RUNTIME_DIRS} --)
    set(command "")
    foreach(argument IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
        string(APPEND command " '${argument}'")
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/underwine.sh
         "#!/bin/sh\n# Made by cmake/windows.cmake: runs a program of this build under Wine as its tests do.\nexec${command} \"$@\"\n")
    file(CHMOD ${PROJECT_BINARY_DIR}/underwine.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# Windows' offscreen platform reads its fonts from one folder, where Linux asks fontconfig: the
# build machine's Liberation fonts, which the window falls back on under Linux too. The tests'
# entries hand it on (tests/CMakeLists.txt).
if(BUILD_TESTING)
    find_path(ABITURIENT_TEST_FONTS LiberationSansNarrow-Regular.ttf
              PATHS /usr/share/fonts/truetype/liberation NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
              REQUIRED)
endif()

# The Windows install, called from packaging/CMakeLists.txt (whose names and CPack settings it
# shares): one folder with the program (its icon and version built in), the Qt and MinGW libraries
# and the plugins it loads, Qt's Ukrainian translation, and the licences: ours, and Qt's with where
# its source is. An NSIS installer and a portable zip are made of the folder; the tests of
# packaging/windows/tests use them under Wine.
macro(abiturient_windows_packages)
    set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)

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
    # The installer's welcome and last pages show the icon's artwork on white, in the picture's
    # place of 164 x 314 pixels, as a 24-bit BMP, the one kind the installer framework shows.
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
    add_custom_target(abiturient_icon DEPENDS ${ABITURIENT_ICO} ${ABITURIENT_WIZARD_BMP})
    configure_file(${windows_dir}/Abiturient.rc.in Abiturient.rc @ONLY)
    target_sources(Abiturient PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Abiturient.rc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Abiturient.rc TARGET_DIRECTORY Abiturient
                                PROPERTIES OBJECT_DEPENDS ${ABITURIENT_ICO})
    add_dependencies(Abiturient abiturient_icon)

    install(TARGETS Abiturient RUNTIME DESTINATION .)
    install(FILES ${windows_dir}/qt.conf DESTINATION .)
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
    configure_file(${windows_dir}/installer.nsi installer.nsi @ONLY)

    if(BUILD_TESTING)
        add_subdirectory(${windows_dir}/tests ${CMAKE_CURRENT_BINARY_DIR}/windows/tests)
    endif()
endmacro()
