# Read by cpack once per generator, before it runs the install rules into its staging tree.
#
# Debian keeps the commands of games in /usr/games. The install rules run in
# this same process and take the command's directory from the environment.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(ENV{ROKKADU_PACKAGE_BINDIR} games)
else()
    unset(ENV{ROKKADU_PACKAGE_BINDIR})
endif()
