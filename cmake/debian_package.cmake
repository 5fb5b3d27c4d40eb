# A Debian package of what `cmake --install` puts in place, built by `cpack -G DEB` in the build
# folder. It installs under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starwake-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Starwake tools team <tools@starwake-tools.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "rank report and long-jump navigator for players of Starwake")
set(CPACK_PACKAGE_DESCRIPTION
    "standing prints a commander's place on the game's three rank ladders from a descrambled\n\
savegame image; waypoint asks for two points of the galaxy map and prints their distance and\n\
the intermediate point that splits the trip into two legs of equal length.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs go in without their symbol tables.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs need, if any: none for the static default build, the C and
# C++ libraries for a build with -DSTARWAKE_STATIC=OFF. Needs dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
