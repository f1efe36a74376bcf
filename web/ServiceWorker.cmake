# Writes the site's service worker with the list of files it keeps and a cache
# name made from their contents, so that every changed site gets a new cache.
#
# cmake -DSITE=SITE_DIR -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
# Kept: everything the page fetches (the page, its scripts, the program, the
# content, the icons, the manifest and the help page), of a file with a
# gzipped copy only that copy, which is what the page fetches.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(FILTER files EXCLUDE REGEX "^sw\\.js$")
foreach(name ${files})
    if(EXISTS ${SITE}/${name}.gz)
        list(REMOVE_ITEM files ${name})
    endif()
endforeach()
list(SORT files)
set(hashes "")
set(entries "\"./\"")
foreach(name ${files})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
    string(APPEND entries ",\n    \"${name}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 ROKKADU_CACHE_VERSION)
set(ROKKADU_CACHE_FILES "${entries}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
