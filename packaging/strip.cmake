# Run by CPack on the staged files before it packs them: the program stripped as Debian strips the
# programs of its packages (dh_strip), of its symbols and of the compiler's notes, which CPack's
# own strip keeps.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_ABITURIENT_STRIP} --remove-section=.comment
                            --remove-section=.note ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
