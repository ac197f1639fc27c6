# The two Debian packages `make package` builds from the install tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wildscope)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${WS_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Files are root's, whoever builds.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME wildscope)
set(CPACK_COMPONENT_GAME_DESCRIPTION "first-person hunting game
Stand at a hunting spot with a scoped weapon: press to raise the scope,
drag to turn, release to fire. Levels, weapons, upgrades and rewards
between hunts; without a display the game plays a demo hunt offscreen.")
# The libraries it links come from the executable's own links. OpenGL and EGL are opened at run
# time (through libepoxy), so that scan misses them; Mesa's drivers draw where no other does.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "wildscope-data (= ${PROJECT_VERSION}), libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME wildscope-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION "first-person hunting game (content)
The scenes, animals, weapons, interface layouts, sounds and icons of
Wildscope, a first-person hunting game; the same on every architecture.")
include(CPack)
