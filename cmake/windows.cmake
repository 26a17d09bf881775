# What the build does for Windows alone, included from the root's CMakeLists.txt. The program is built
# on Linux with MinGW-w64 (the `windows` preset: cmake/mingw-w64-x86_64.cmake under Qt's own
# toolchain file) and its tests run under Wine; its install, installer and zip are made in
# packaging/windows/.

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

# Built on Linux, what the build made runs under Wine (tests/support/underwine.sh), in a prefix of
# the build's own, with Qt's and MinGW's libraries found where they are: CTest's tests through the
# cross-compiling emulator, anything else through the build's underwine.sh of the same command
# (scripts/screenshot.sh starts the program with it).
if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/underwine.sh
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

# The executable's icon, made of the drawings of the scalable icon at the sizes Windows asks for:
# src/CMakeLists.txt draws them beside the window's own, into FOLDER, and calls this there.
set(ABITURIENT_WINDOWS_ICON_SIZES 16 24 32 48 256)
set(ABITURIENT_ICO ${PROJECT_BINARY_DIR}/Abiturient.ico)
function(abiturient_windows_icon folder)
    find_program(ABITURIENT_ICOTOOL icotool REQUIRED)
    list(TRANSFORM ABITURIENT_WINDOWS_ICON_SIZES REPLACE "(.+)" "${folder}/\\1.png"
         OUTPUT_VARIABLE pngs)
    add_custom_command(OUTPUT ${ABITURIENT_ICO}
                       COMMAND ${ABITURIENT_ICOTOOL} -c -o ${ABITURIENT_ICO} ${pngs}
                       DEPENDS ${pngs} VERBATIM)
    add_custom_target(abiturient_icon DEPENDS ${ABITURIENT_ICO})
    add_dependencies(Abiturient abiturient_icon)
endfunction()

# The executable's icon and version resource (Abiturient.rc.in), with the names of
# packaging/CMakeLists.txt, which calls this.
function(abiturient_windows_resource)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Abiturient.rc.in Abiturient.rc @ONLY)
    target_sources(Abiturient PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Abiturient.rc)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Abiturient.rc TARGET_DIRECTORY Abiturient
                                PROPERTIES OBJECT_DEPENDS ${ABITURIENT_ICO})
endfunction()
