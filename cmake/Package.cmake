# The Debian package: CPack turns the install rules into rokkadu_VERSION_ARCH.deb.
#
#   cmake --build build --target package     (or: cd build && cpack -G DEB)
#
# The package installs under /usr whatever the build's own install prefix is,
# with the rokkadu command in /usr/games; the launcher and the desktop entry
# are written for those places at packaging time.
# Library dependencies are read from the binaries by dpkg-shlibdeps.
set(ROKKADU_DEB_MAINTAINER "Rokkadu maintainers <rokkadu@rokkadu.cz>" CACHE STRING
    "Maintainer field of the Debian package: a name and an e-mail address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rokkadu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Rokkadu)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cave game: dig, collect gems and dodge falling boulders")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ROKKADU_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The help page opens in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Rokkadu is a single-player cave game with a Czech user interface. Steer the
miner through caves of up to 40 x 30 cells: dig through dirt, collect gems,
push boulders and bombs sideways, keep clear of falling rocks, wandering
monsters and blasts, and leave through the exit once enough gems are taken.
.
Every player keeps their own profiles with the level each has reached.")

# Debian keeps the commands of games in /usr/games: the install step reads
# the directory from this file's setting when CPack runs it.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/CPackProject.cmake)

# The source package is the tree without build directories and version control.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

include(CPack)
