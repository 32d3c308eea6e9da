# Where `cmake --install` puts Norvik, and the Debian package CPack builds from the same rules.

# The maker and the contact address are set in the top-level CMakeLists.txt.
set(NORVIK_MAINTAINER "${NORVIK_MAKER} <${NORVIK_CONTACT_ADDRESS}>")

# The package's files that the build writes: the desktop entry, the AppStream metadata and the
# documents, with the application id, the version, the maker and the contact address filled in,
# and the calculators' keywords, what each computes and their AppStream screenshots taken from
# the catalogue. The web site and the folder of the gallery's pictures on it are named only once
# they exist: a software centre shows a dead link and broken pictures for addresses that do not
# (packaging/README.md).
set(NORVIK_HOMEPAGE_URL "" CACHE STRING
    "The project's web site, for the package and the AppStream metadata (none while empty)")
set(NORVIK_SCREENSHOTS_URL "" CACHE STRING
    "The web folder holding the gallery's pictures (docs/*.png), for the AppStream metadata")
foreach(address NORVIK_HOMEPAGE_URL NORVIK_SCREENSHOTS_URL)
    if(NOT ${address} STREQUAL "" AND NOT ${address} MATCHES "^https://[^<>&\\\"' ]+[^/]$")
        message(FATAL_ERROR "${address}: '${${address}}' is not an https address without a "
            "closing /, blanks or any of < > & \\ \" '")
    endif()
endforeach()
include(${PROJECT_SOURCE_DIR}/src/app/catalogue.cmake)
norvik_read_catalogue(${PROJECT_SOURCE_DIR}/src/app/catalogue.tsv)
set(NORVIK_METAINFO_HOMEPAGE "")
if(NORVIK_HOMEPAGE_URL)
    set(NORVIK_METAINFO_HOMEPAGE "  <url type=\"homepage\">${NORVIK_HOMEPAGE_URL}</url>\n")
endif()
set(NORVIK_METAINFO_SCREENSHOTS "")
if(NORVIK_SCREENSHOTS_URL)
    string(CONCAT NORVIK_METAINFO_SCREENSHOTS
        "  <screenshots>\n"
        "    <screenshot type=\"default\">\n"
        "      <caption>The launcher with the list of calculators</caption>\n"
        "      <image>${NORVIK_SCREENSHOTS_URL}/launcher.png</image>\n"
        "    </screenshot>\n"
        "${NORVIK_CATALOGUE_SCREENSHOTS}\n"
        "  </screenshots>\n")
endif()
set(NORVIK_DOCS_DIR ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(NORVIK_DESKTOP_ENTRY ${NORVIK_DOCS_DIR}/${NORVIK_APP_ID}.desktop)
set(NORVIK_METAINFO ${NORVIK_DOCS_DIR}/${NORVIK_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/norvik.desktop.in ${NORVIK_DESKTOP_ENTRY} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/norvik.metainfo.xml.in ${NORVIK_METAINFO} @ONLY)

# The changelog and the AppStream releases are histories, each entry written once for its
# release, newest first: the newest must be the version that the top-level CMakeLists.txt sets.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog LIMIT_COUNT 1)
string(REGEX MATCH "^norvik \\(([^)]+)\\)" found "${changelog}")
set(newest_changelog "${CMAKE_MATCH_1}")
file(READ ${CMAKE_CURRENT_LIST_DIR}/norvik.metainfo.xml.in metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" found "${metainfo}")
set(newest_metainfo "${CMAKE_MATCH_1}")
foreach(history changelog metainfo)
    if(NOT newest_${history} STREQUAL NORVIK_DEBIAN_VERSION)
        message(FATAL_ERROR "packaging/: the newest entry of the ${history} is for "
            "'${newest_${history}}', the version is ${NORVIK_DEBIAN_VERSION}: add an entry for it")
    endif()
endforeach()

install(TARGETS norvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS norvikprint LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/norvik)
install(FILES ${NORVIK_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NORVIK_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The shipped drug library, used where a ward has none of its own (packaging/drug-library.md).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/farmaci.tsv DESTINATION ${CMAKE_INSTALL_DATADIR}/norvik)

# Without a homepage, AppStream 1.0 (Debian 13) warns url-homepage-missing, and lintian reports
# any warning of the validator as appstream-metadata-validation-failed, without saying which.
# Where this machine's validator has that check and no homepage is given, the package overrides
# that one tag, with its reason; the tests validate the metadata, and the package's files, with
# only url-homepage-missing held as known (tests/package/validate-metainfo.sh), so nothing else
# hides behind the override. AppStream 0.16 (Debian 12) has no such check, and lintian there
# would report an override that silences nothing.
set(NORVIK_LINTIAN_OVERRIDES ${NORVIK_DOCS_DIR}/lintian-overrides)
file(REMOVE ${NORVIK_LINTIAN_OVERRIDES})
find_program(NORVIK_APPSTREAM_VALIDATOR appstreamcli)
mark_as_advanced(NORVIK_APPSTREAM_VALIDATOR)
if(NOT NORVIK_HOMEPAGE_URL AND NORVIK_APPSTREAM_VALIDATOR)
    execute_process(COMMAND ${NORVIK_APPSTREAM_VALIDATOR} --version
        OUTPUT_VARIABLE appstream_version ERROR_QUIET)
    string(REGEX MATCH "AppStream version: *([0-9.]+)" found "${appstream_version}")
    if(CMAKE_MATCH_1 VERSION_GREATER_EQUAL 1.0)
        file(WRITE ${NORVIK_LINTIAN_OVERRIDES}
            "# Norvik has no web site yet, so its AppStream metadata names no homepage, which\n"
            "# appstreamcli 1.0 reports as its one warning, url-homepage-missing\n"
            "# (packaging/README.md, \"The web site and the screenshots\").\n"
            "norvik: appstream-metadata-validation-failed\n")
        install(FILES ${NORVIK_LINTIAN_OVERRIDES} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME norvik)
    endif()
endif()

# The icon: one artwork, drawn as SVG and rendered to the sizes the desktop asks for; the same
# pictures are compiled into the program for its title bars.
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/norvik-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${NORVIK_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/norvik.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${NORVIK_APP_ID}.svg)

# The manual page, the copyright file and the changelog, as Debian wants them: the first and the
# last compressed with gzip at its best and without a time stamp, the copyright file as it is.
find_program(GZIP gzip REQUIRED)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Where the package puts the printing module, for the manual page.
set(NORVIK_PRINT_MODULE_INSTALLED ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/norvik/)
string(APPEND NORVIK_PRINT_MODULE_INSTALLED
    ${CMAKE_SHARED_MODULE_PREFIX}norvikprint${CMAKE_SHARED_MODULE_SUFFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/norvik.1.in ${NORVIK_DOCS_DIR}/norvik.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${NORVIK_DOCS_DIR}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${NORVIK_DOCS_DIR}/changelog COPYONLY)
add_custom_command(OUTPUT ${NORVIK_DOCS_DIR}/norvik.1.gz ${NORVIK_DOCS_DIR}/changelog.gz
    COMMAND ${GZIP} -9nkf ${NORVIK_DOCS_DIR}/norvik.1 ${NORVIK_DOCS_DIR}/changelog
    DEPENDS ${NORVIK_DOCS_DIR}/norvik.1 ${NORVIK_DOCS_DIR}/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(norvik_docs ALL
    DEPENDS ${NORVIK_DOCS_DIR}/norvik.1.gz ${NORVIK_DOCS_DIR}/changelog.gz)
install(FILES ${NORVIK_DOCS_DIR}/norvik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${NORVIK_DOCS_DIR}/copyright ${NORVIK_DOCS_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/norvik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvik)
set(CPACK_PACKAGE_VERSION ${NORVIK_DEBIAN_VERSION})
set(CPACK_PACKAGE_VENDOR "${NORVIK_MAKER}")
set(CPACK_PACKAGE_CONTACT "${NORVIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bedside calculators for nurses")
# The extended description: lines of at most 80 columns, as Debian shows them, with what each
# calculator computes taken from the catalogue.
string(CONCAT CPACK_PACKAGE_DESCRIPTION [=[
Norvik is a small desktop suite of calculators for nurses at the
bedside, with an Italian user interface. A launcher lists the calculators;
each opens its own window, where the nurse types or picks the inputs and
reads back a number, a score or a category:
]=] "${NORVIK_CATALOGUE_COMPUTES_PACKAGE}" [=[

Every window shows a short note, most of them on its formula or scale, and
prints an image of itself on the default printer.
.
Norvik is meant for teaching and study, not for medical or nursing
diagnosis.]=])
if(NORVIK_HOMEPAGE_URL)
    set(CPACK_PACKAGE_HOMEPAGE_URL "${NORVIK_HOMEPAGE_URL}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The staged program and printing module are stripped as Debian strips them, their debug
# symbols kept apart in debug/ beside the package, and the libraries they need added to Depends,
# by the script below rather than by CPack: CPack's own dependency scan would also add ldconfig
# calls to postinst and postrm for the printing module, which ldconfig never sees.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/staged-binaries.cmake)
set(CPACK_NORVIK_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_NORVIK_STRIP ${CMAKE_STRIP})
# Qt finds its display plugins at run time: no library link shows that they are needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The windows' own faces: the layouts are measured in them, and other faces clip captions.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-wine, fonts-comic-neue")
# Qt's own texts (a text field's menu, a date field's steps) in Italian.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-translations-l10n")
include(CPack)
