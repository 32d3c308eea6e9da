# Where `cmake --install` puts Norvik, and the Debian package CPack builds from the same rules.

install(TARGETS norvik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS norvikprint LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/norvik)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${NORVIK_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${NORVIK_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norvik)
set(CPACK_PACKAGE_VERSION "1.5~beta")
set(CPACK_PACKAGE_VENDOR "Tarvello Software")
set(CPACK_PACKAGE_CONTACT "Tarvello Software <norvik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bedside calculators for nurses")
set(CPACK_PACKAGE_DESCRIPTION
    "Eleven calculators with an Italian user interface: body mass index, infusion rates, \
international-unit doses, drops and millilitres, age, heart rate, mean arterial pressure, \
corrected QT, the Glasgow Coma Scale, the Revised Trauma Score and the TIMI risk score.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/norvik")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its display plugins at run time: no library link shows that they are needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The windows' own faces: the layouts are measured in them, and other faces clip captions.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fonts-wine, fonts-comic-neue")
include(CPack)
