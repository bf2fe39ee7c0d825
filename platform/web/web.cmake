# The browser build: the same game compiled by emcc with its built-in SDL 1.2,
# music through a libopenmpt built for the browser, the media that the native
# build generated packed into one .data file per layout. Output: TRELLUNE_WEB_OUT.
set(TRELLUNE_OPENMPT "" CACHE PATH "libopenmpt built by tools/web/libopenmpt.sh")
set(TRELLUNE_NATIVE_BUILD "" CACHE PATH "native build folder holding the generated media")
set(TRELLUNE_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "folder of the finished page")
foreach(need TRELLUNE_OPENMPT TRELLUNE_NATIVE_BUILD)
  if(NOT ${need})
    message(FATAL_ERROR "The web build needs ${need} (use make web)")
  endif()
endforeach()

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS
  core/*.cpp shell/*.cpp render/*.cpp assets/*.cpp audio/*.cpp screens/*.cpp game/*.cpp platform/*.cpp host/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/platform/desktop.cpp ${CMAKE_SOURCE_DIR}/host/desktop.cpp)

set(WEB_SDL -sUSE_SDL=1 -sUSE_SDL_IMAGE=1)
add_executable(trellune ${WEB_SOURCES})
target_include_directories(trellune PRIVATE ${CMAKE_SOURCE_DIR} ${TRELLUNE_OPENMPT}/include)
target_compile_options(trellune PRIVATE -Wall -Wextra -O2 ${WEB_SDL})
target_link_libraries(trellune PRIVATE ${TRELLUNE_OPENMPT}/lib/libopenmpt.a)
target_link_options(trellune PRIVATE -O2 ${WEB_SDL} -sSTB_IMAGE=1
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=callMain)
set_target_properties(trellune PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TRELLUNE_WEB_OUT})

# One .data per layout: the media folder as the native build made it, without
# any saves that a local game left there.
find_program(FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools NO_DEFAULT_PATH)
set(WEB_DATA "")
file(MAKE_DIRECTORY ${TRELLUNE_WEB_OUT})
foreach(pair "desktop:media" "portrait:layouts/portrait2/media")
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 layout)
  list(GET pair 1 folder)
  set(stage ${CMAKE_BINARY_DIR}/stage/${layout}/media)
  set(data ${TRELLUNE_WEB_OUT}/${layout}.data)
  file(GLOB_RECURSE media_files CONFIGURE_DEPENDS ${TRELLUNE_NATIVE_BUILD}/${folder}/*)
  add_custom_command(OUTPUT ${data} ${data}.js
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TRELLUNE_NATIVE_BUILD}/${folder} ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy ${TRELLUNE_NATIVE_BUILD}/media/level.txt ${stage}/level.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${TRELLUNE_NATIVE_BUILD}/media/names.txt ${stage}/names.txt
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stage}/opt.tll ${stage}/cont.tll ${stage}/progress.tll ${stage}/custom.tll
    # Named relative to the page's folder: the loader keeps the name it is given.
    COMMAND ${FILE_PACKAGER} ${layout}.data --preload ${stage}@/media --js-output=${layout}.data.js --no-node
    WORKING_DIRECTORY ${TRELLUNE_WEB_OUT}
    DEPENDS ${media_files}
    COMMENT "Packing the ${layout} media"
    VERBATIM)
  list(APPEND WEB_DATA ${data})
endforeach()

add_custom_command(OUTPUT ${TRELLUNE_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/platform/web/index.html ${TRELLUNE_WEB_OUT}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/index.html)
# The tab's and the home screen's icon: the desktop's, as the native build drew it.
set(WEB_ICONS "")
foreach(size 64 256)
  set(icon ${TRELLUNE_NATIVE_BUILD}/icons/hicolor/${size}x${size}/apps/trellune.png)
  add_custom_command(OUTPUT ${TRELLUNE_WEB_OUT}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${TRELLUNE_WEB_OUT}/icon-${size}.png
    DEPENDS ${icon})
  list(APPEND WEB_ICONS ${TRELLUNE_WEB_OUT}/icon-${size}.png)
endforeach()
# Last, the offline copy's list and the gzip copies, from the finished files.
add_custom_command(OUTPUT ${TRELLUNE_WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DOUT=${TRELLUNE_WEB_OUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/platform/web/sw.js
    -P ${CMAKE_SOURCE_DIR}/platform/web/finish.cmake
  DEPENDS trellune ${WEB_DATA} ${TRELLUNE_WEB_OUT}/index.html ${WEB_ICONS}
    ${CMAKE_SOURCE_DIR}/platform/web/sw.js ${CMAKE_SOURCE_DIR}/platform/web/finish.cmake
  COMMENT "Listing the page's files for its offline copy")
add_custom_target(web_page ALL DEPENDS ${TRELLUNE_WEB_OUT}/sw.js)

# make web-dist: the page as one zip for a web game host.
set(TRELLUNE_WEB_ZIP ${TRELLUNE_NATIVE_BUILD}/trellune-web.zip CACHE FILEPATH "the page as one zip")
add_custom_target(web_dist
  COMMAND ${CMAKE_COMMAND} -DOUT=${TRELLUNE_WEB_OUT} -DZIP=${TRELLUNE_WEB_ZIP} -P ${CMAKE_SOURCE_DIR}/platform/web/dist.cmake
  DEPENDS web_page)
