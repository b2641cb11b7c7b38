# Writes the page's service worker with its build's name: a hash of the page's files (the
# worker's own source among them), so that each build keeps its files in a cache of its own.
# It keeps the program under the name make web gave it for its contents (PROGRAM_NAME's file).
# Usage: cmake -DSOURCE=sw.js -DOUTPUT=build-web/sw.js -DFILES=a,b,... -DPROGRAM_NAME=file
#          -P stamp_build.cmake
string(REPLACE "," ";" files "${FILES}")
set(hashes "")
foreach(file ${SOURCE} ${files})
  file(SHA256 ${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 VK_BUILD)
file(STRINGS ${PROGRAM_NAME} VK_PROGRAM LIMIT_COUNT 1)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
