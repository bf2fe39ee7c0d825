# The page's last step, run with cmake -P after every file of the page is made:
#   -DOUT=<page folder> -DTEMPLATE=<sw.js template> -P finish.cmake
# Writes sw.js with the list of the page's files and a cache name that changes
# whenever any of them does, and gzip copies of the large files beside them for
# servers that send them to browsers that accept gzip.
file(GLOB names RELATIVE ${OUT} ${OUT}/*.html ${OUT}/*.js ${OUT}/*.wasm ${OUT}/*.data ${OUT}/*.png)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(digests "")
set(quoted "")
foreach(name ${names})
  file(SHA256 ${OUT}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
set(WEB_CACHE trellune-${version})
list(JOIN quoted ", " WEB_FILES)
configure_file(${TEMPLATE} ${OUT}/sw.js @ONLY)

find_program(GZIP gzip REQUIRED)
file(GLOB large ${OUT}/*.data ${OUT}/*.wasm ${OUT}/trellune.js)
foreach(path ${large})
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${path} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${path} failed")
  endif()
endforeach()
