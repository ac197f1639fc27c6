# Installed like any Debian game: the executable in bin, the content under share/wildscope (the
# game finds it from its own folder, ../share/wildscope), a menu entry and the game's icon (the
# deer the build paints). `make package` turns the same tree into a .deb.
include(GNUInstallDirs)
install(TARGETS wildscope RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WS_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wildscope/assets)
install(DIRECTORY ${WS_GENERATED_DIR}/Resources DESTINATION ${CMAKE_INSTALL_DATADIR}/wildscope/generated)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/wildscope.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WS_GENERATED_DIR}/Resources/Icon/Deer.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME wildscope.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wildscope)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Wildscope developers <wildscope@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person hunting game")
set(CPACK_PACKAGE_DESCRIPTION "Stand at a hunting spot with a scoped weapon: press to raise the scope, drag to turn,\\n release to fire. Levels, weapons, upgrades and rewards between hunts.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The runtime libraries come from the executable's own links; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
