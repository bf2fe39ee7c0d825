# make web-dist: the finished page as one zip with index.html at its root, as
# web game hosts take it. -DOUT=<page folder> -DZIP=<zip to write> -P dist.cmake
file(GLOB names RELATIVE ${OUT} ${OUT}/*)
list(SORT names)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip "--mtime=2026-01-01 00:00:00 UTC" -- ${names}
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
message(STATUS "Wrote ${ZIP}")
