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

# What dh_strip takes away besides the symbols: the compilers' .comment and .note.
find_program(OBJCOPY objcopy)
if(OBJCOPY AND EXISTS "${tree}/games/trellune")
  execute_process(COMMAND ${OBJCOPY} --remove-section=.comment --remove-section=.note "${tree}/games/trellune"
    RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "objcopy could not strip ${tree}/games/trellune")
  endif()
endif()

# Lintian's notes on this package, where Debian packages keep them.
file(MAKE_DIRECTORY "${tree}/share/lintian/overrides")
configure_file("${CMAKE_CURRENT_LIST_DIR}/trellune.lintian-overrides" "${tree}/share/lintian/overrides/trellune" COPYONLY)

# SDL 1.2 is either the classic library or sdl12-compat over SDL2, which newer
# distributions ship in its place (Debian 12 as libsdl1.2-compat-shim): the
# package accepts both. dpkg-shlibdeps reads this from debian/shlibs.local in
# the tree CPack runs it in; CPack removes that folder afterwards.
file(WRITE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/debian/shlibs.local"
  "libSDL-1.2 0 libsdl1.2debian (>= 1.2.15) | libsdl1.2-compat-shim\n")
