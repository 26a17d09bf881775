# Makes what a Windows user downloads, into PACKAGES: the installer (makensis, installer.nsi), the
# portable zip, and beside each its SHA-256 in a file of its own, as `sha256sum -c` reads it. The
# install folder is staged once, and both are made of it, so that they hold the same files; the
# uninstaller removes exactly the files staged there.
#
#   cmake -DBUILD_DIR=... -DPACKAGES=... -DNSI=... -DMAKENSIS=... -DICON=... -DWIZARD_BITMAP=...
#         -DVERSION=...
#         [-DINSTALLER_ONLY=ON] [-DACCOUNT_TYPE=User] -P packages.cmake
# INSTALLER_ONLY makes the installer alone, of any VERSION (the tests' stand-in for another release);
# ACCOUNT_TYPE makes it take the user for one of that kind (the tests' stand-in for a user who is
# not an administrator, whom Wine has none of).
cmake_minimum_required(VERSION 3.25)
# The zip's one folder, under the name the zip gives it.
set(zip_folder abiturient-${VERSION}-win64)
file(REMOVE_RECURSE ${PACKAGES}-staging)
set(staging ${PACKAGES}-staging/${zip_folder})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${staging} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staging} ${staging}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${staging} ${staging}/*)
list(REMOVE_ITEM folders ${files})
# The deepest folders first, so that each is empty when it is removed.
list(SORT folders)
list(REVERSE folders)
set(uninstall "; Made by packages.cmake from the staged install folder.\n")
foreach(file IN LISTS files)
    string(REPLACE / \\ file ${file})
    string(APPEND uninstall "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder IN LISTS folders)
    string(REPLACE / \\ folder ${folder})
    string(APPEND uninstall "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
set(uninstall_files ${PACKAGES}-uninstall.nsh)
file(WRITE ${uninstall_files} "${uninstall}")

file(MAKE_DIRECTORY ${PACKAGES})
set(downloads)
set(installer_name abiturient-${VERSION}-win64.exe)
set(installer ${PACKAGES}/${installer_name})
set(stand_in)
if(INSTALLER_ONLY)
    # A stand-in need not be small: the quick compressor spares the tests half a minute.
    set(stand_in -DCOMPRESSOR=zlib)
endif()
if(ACCOUNT_TYPE)
    list(APPEND stand_in -DACCOUNT_TYPE=${ACCOUNT_TYPE})
endif()
execute_process(COMMAND ${MAKENSIS} -V2 -WX -INPUTCHARSET UTF8 ${stand_in} -DSTAGING=${staging}
                        -DICON=${ICON} -DWIZARD_BITMAP=${WIZARD_BITMAP}
                        -DUNINSTALL_FILES=${uninstall_files} -DVERSION=${VERSION}
                        -DOUTFILE=${installer} -DOUTNAME=${installer_name} ${NSI}
                COMMAND_ERROR_IS_FATAL ANY)
list(APPEND downloads ${installer})
if(NOT INSTALLER_ONLY)
    set(zip ${PACKAGES}/${zip_folder}.zip)
    file(REMOVE ${zip})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${zip_folder}
                    WORKING_DIRECTORY ${PACKAGES}-staging COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND downloads ${zip})
endif()

foreach(download IN LISTS downloads)
    file(SHA256 ${download} sum)
    get_filename_component(name ${download} NAME)
    file(WRITE ${download}.sha256 "${sum}  ${name}\n")
endforeach()
