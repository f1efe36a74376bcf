# Copies the shipped content of a desktop build into the site and lists it.
#
# cmake -DCONTENT=BUILD_DIR -DSITE=SITE_DIR -P CopyContent.cmake
# SITE/GAME/ gets the level files, bitmaps and sounds, each also gzipped (NAME.gz,
# what the page fetches, so that they travel compressed whatever the server
# does), and GAME/files.txt naming them, one a line; SITE/DOC/ROKA.HTML the
# help page; SITE/ the page's icons. Files gone from the build go from the site too.
file(GLOB gameFiles RELATIVE ${CONTENT}/GAME ${CONTENT}/GAME/*.MAP ${CONTENT}/GAME/*.BMP
    ${CONTENT}/GAME/*.WAV)
if(NOT gameFiles)
    message(FATAL_ERROR "${CONTENT}/GAME holds no level files or bitmaps: build rokkadu-content there")
endif()
file(GLOB icons ${CONTENT}/WEB/icon-*.png)
if(NOT icons)
    message(FATAL_ERROR "${CONTENT}/WEB holds no icons: build rokkadu-content there")
endif()
find_program(ROKKADU_GZIP gzip REQUIRED)
list(SORT gameFiles)
file(REMOVE_RECURSE ${SITE}/GAME)
file(MAKE_DIRECTORY ${SITE}/GAME ${SITE}/DOC)
set(list "")
foreach(name ${gameFiles})
    file(COPY ${CONTENT}/GAME/${name} DESTINATION ${SITE}/GAME)
    execute_process(COMMAND ${ROKKADU_GZIP} -9 -n -c INPUT_FILE ${CONTENT}/GAME/${name}
        OUTPUT_FILE ${SITE}/GAME/${name}.gz RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip failed on ${name}: ${status}")
    endif()
    string(APPEND list "${name}\n")
endforeach()
file(WRITE ${SITE}/GAME/files.txt "${list}")
file(COPY ${CONTENT}/DOC/ROKA.HTML DESTINATION ${SITE}/DOC)
file(COPY ${icons} DESTINATION ${SITE})
