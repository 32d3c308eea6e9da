# Run by CPack on the files it has staged, before it builds the Debian package from them. For
# every ELF file (the program and the printing module), as Debian's own packaging tools do:
# - its debug symbols go to debug/.build-id/<xx>/<rest>.debug beside the package, where gdb finds
#   them by the file's build ID (gdb -iex 'set debug-file-directory <package folder>/debug');
# - the file is stripped of its symbols and of the .comment and .note sections;
# - dpkg-shlibdeps works out the packages of the libraries it links, added to Depends.

set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
# The symbols of the package last built, and no others.
set(debug_root ${CPACK_PACKAGE_DIRECTORY}/debug)
file(REMOVE_RECURSE ${debug_root})

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${stage}/*")
set(elf_files)
foreach(path IN LISTS staged)
    if(NOT IS_SYMLINK "${path}")
        file(READ "${path}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            list(APPEND elf_files "${path}")
        endif()
    endif()
endforeach()
if(NOT elf_files)
    message(FATAL_ERROR "no program or module among the staged files in ${stage}")
endif()

foreach(path IN LISTS elf_files)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C readelf --notes "${path}"
        OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
        message(FATAL_ERROR "${path} carries no build ID")
    endif()
    set(debug_file ${debug_root}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
    get_filename_component(debug_dir "${debug_file}" DIRECTORY)
    file(MAKE_DIRECTORY "${debug_dir}")
    execute_process(COMMAND ${CPACK_NORVIK_OBJCOPY} --only-keep-debug --compress-debug-sections
        "${path}" "${debug_file}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CPACK_NORVIK_STRIP} --remove-section=.comment --remove-section=.note
        --strip-unneeded "${path}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# dpkg-shlibdeps wants to run where a debian/control exists; an empty one in a folder of its own
# keeps it out of the package.
set(shlibdeps_dir ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(MAKE_DIRECTORY ${shlibdeps_dir}/debian)
file(WRITE ${shlibdeps_dir}/debian/control "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C dpkg-shlibdeps -O ${elf_files}
    WORKING_DIRECTORY ${shlibdeps_dir}
    OUTPUT_VARIABLE shlibdeps OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT shlibdeps MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no library dependencies: ${shlibdeps}")
endif()
# CPack builds the package in this same scope: what is set here is what goes in the control file.
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
