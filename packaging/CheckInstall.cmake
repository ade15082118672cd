# Installs the build into PREFIX and checks what a desktop needs of it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(file bin/kelvora share/applications/kelvora.desktop share/mime/packages/kelvora.xml
             share/icons/hicolor/scalable/apps/kelvora.svg lib/systemd/user/kelvora-print.service)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# The manual, where the program looks for it beside bin/.
file(GLOB manuals ${PREFIX}/share/doc/kelvora/*.pdf)
list(LENGTH manuals count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one manual in share/doc/kelvora, found ${count}")
endif()
file(READ ${manuals} head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d") # "%PDF-"
    message(FATAL_ERROR "the manual is no PDF")
endif()
find_program(PDFTOTEXT pdftotext)
if(PDFTOTEXT)
    execute_process(COMMAND ${PDFTOTEXT} ${manuals} - OUTPUT_VARIABLE text RESULT_VARIABLE result)
    foreach(expected "Working on the canvas" "kelvora print LABEL.mpt" "Serial numbers" "kelvora printers"
                     "kelvora serve")
        string(FIND "${text}" "${expected}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the manual does not read \"${expected}\"")
        endif()
    endforeach()
endif()

# The service unit runs the installed program's serve verb, and systemd's
# own checker finds nothing wrong with it.
file(READ ${PREFIX}/lib/systemd/user/kelvora-print.service unit)
if(NOT unit MATCHES "\nExecStart=[^\n]*/kelvora serve\n" OR NOT unit MATCHES "\nWantedBy=default.target")
    message(FATAL_ERROR "the service unit does not run \"kelvora serve\" for a user session")
endif()
find_program(SYSTEMD_ANALYZE systemd-analyze)
if(SYSTEMD_ANALYZE)
    execute_process(COMMAND ${SYSTEMD_ANALYZE} verify --man=no
                            ${PREFIX}/lib/systemd/user/kelvora-print.service
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    # Only what it says of the unit's lines counts: the program it names is
    # not where the unit will be installed.
    if(errors MATCHES "kelvora-print.service:[0-9]+:")
        message(FATAL_ERROR "systemd-analyze finds fault with the service unit: ${errors}")
    endif()
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/kelvora.desktop
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "desktop-file-validate refuses the desktop entry")
    endif()
endif()

find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
    execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR errors MATCHES "rror")
        message(FATAL_ERROR "update-mime-database refuses the file type: ${errors}")
    endif()
    file(READ ${PREFIX}/share/mime/globs2 globs)
    string(FIND "${globs}" ":application/x-kelvora-label:*.mpt" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the file type does not claim *.mpt")
    endif()
endif()
