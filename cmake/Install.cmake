# Install rules: the rokkadu command, the game, its data and help page, the desktop entry and icons.
#
# Under the prefix:
#   bin/rokkadu                       the launcher, the command players run
#                                     (games/rokkadu in the Debian package)
#   libexec/rokkadu/rokkadu           the game program, started by the launcher
#   share/rokkadu/GAME/               level files, bitmaps and sounds, read only
#   share/rokkadu/DOC/ROKA.HTML       the help page, ../DOC/ROKA.HTML from GAME/
#   share/applications/cz.rokkadu.Rokkadu.desktop, share/icons/hicolor/*/apps/rokkadu.png
#   share/metainfo/cz.rokkadu.Rokkadu.metainfo.xml   the AppStream entry
#   share/man/man6/rokkadu.6.gz, rokkadu-editor.6.gz
#   share/doc/rokkadu/copyright, share/doc/rokkadu/changelog.gz
# Each player's profiles and working directory live under their own XDG data
# home; the launcher prepares them (packaging/rokkadu.sh.in).
# Included from the top folder with the game shell; packaging/ draws the icons
# into ROKKADU_ICON_DIR.
include(GNUInstallDirs)

set(ROKKADU_GAME_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/rokkadu)
set(ROKKADU_SHARE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/rokkadu)
set(ROKKADU_ICON_DIR ${CMAKE_BINARY_DIR}/packaging/icons)

install(TARGETS rokkadu RUNTIME DESTINATION ${ROKKADU_GAME_INSTALL_DIR})

# Only the shipped kinds of file: the build's game tree is also where the game
# runs during development and may hold a developer's profile list.
install(DIRECTORY ${CMAKE_BINARY_DIR}/GAME/ DESTINATION ${ROKKADU_SHARE_INSTALL_DIR}/GAME
    FILES_MATCHING PATTERN "*.MAP" PATTERN "*.BMP" PATTERN "*.WAV")
install(DIRECTORY ${CMAKE_BINARY_DIR}/DOC/ DESTINATION ${ROKKADU_SHARE_INSTALL_DIR}/DOC)

install(DIRECTORY ${ROKKADU_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_BINARY_DIR}/packaging/rokkadu.6.gz ${CMAKE_BINARY_DIR}/packaging/rokkadu-editor.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rokkadu)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/cz.rokkadu.Rokkadu.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The launcher and the desktop entry name absolute paths, and the prefix is
# final only when installing (cmake --install --prefix), so both are written
# then, into a directory of this install run's own, and installed from there.
# A package build may name another directory for the command (see
# packaging/CPackProject.cmake).
install(CODE "
set(ROKKADU_BIN_DIR [==[${CMAKE_INSTALL_BINDIR}]==])
if(NOT \"\$ENV{ROKKADU_PACKAGE_BINDIR}\" STREQUAL \"\")
    set(ROKKADU_BIN_DIR \"\$ENV{ROKKADU_PACKAGE_BINDIR}\")
endif()
set(ROKKADU_APP_DIR [==[${CMAKE_INSTALL_DATADIR}/applications]==])
set(ROKKADU_GAME_DIR [==[${ROKKADU_GAME_INSTALL_DIR}]==])
set(ROKKADU_SHARE_DIR [==[${ROKKADU_SHARE_INSTALL_DIR}]==])
foreach(ROKKADU_DIR ROKKADU_BIN_DIR ROKKADU_APP_DIR ROKKADU_GAME_DIR ROKKADU_SHARE_DIR)
    cmake_path(ABSOLUTE_PATH \${ROKKADU_DIR} BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
endforeach()
include([==[${CMAKE_SOURCE_DIR}/packaging/Generate.cmake]==])
set(ROKKADU_OUT [==[${CMAKE_BINARY_DIR}/packaging/generated-]==])
string(RANDOM LENGTH 12 ROKKADU_RUN)
string(APPEND ROKKADU_OUT \"\${ROKKADU_RUN}\")
rokkadu_generate(\"\${ROKKADU_OUT}\" \"\${ROKKADU_GAME_DIR}/rokkadu\" \"\${ROKKADU_SHARE_DIR}\"
    \"\${ROKKADU_BIN_DIR}/rokkadu\")
file(INSTALL DESTINATION \"\${ROKKADU_BIN_DIR}\" TYPE PROGRAM FILES \"\${ROKKADU_OUT}/rokkadu\")
file(INSTALL DESTINATION \"\${ROKKADU_APP_DIR}\" TYPE FILE FILES \"\${ROKKADU_OUT}/\${ROKKADU_DESKTOP_FILE}\")
file(REMOVE_RECURSE \"\${ROKKADU_OUT}\")
")

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
