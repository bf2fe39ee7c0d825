# Run by CPack on the package's tree before the .deb is made: Debian keeps
# games in /usr/games (a "games" package with the program in /usr/bin is an
# error to lintian). The media are still found at ../share/trellune/media/.
set(tree "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${tree}/bin/trellune")
  file(MAKE_DIRECTORY "${tree}/games")
  file(RENAME "${tree}/bin/trellune" "${tree}/games/trellune")
  file(GLOB left "${tree}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${tree}/bin")
  endif()
endif()
