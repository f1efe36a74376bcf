# Copies the shipped content of a desktop build into the site and lists it.
#
# cmake -DCONTENT=BUILD_DIR -DSITE=SITE_DIR -P CopyContent.cmake
# SITE/GAME/ gets the level files, bitmaps and sounds and GAME/files.txt naming them,
# one a line; SITE/DOC/ROKA.HTML the help page. Files gone from the build go
# from the site too.
file(GLOB gameFiles RELATIVE ${CONTENT}/GAME ${CONTENT}/GAME/*.MAP ${CONTENT}/GAME/*.BMP
    ${CONTENT}/GAME/*.WAV)
if(NOT gameFiles)
    message(FATAL_ERROR "${CONTENT}/GAME holds no level files or bitmaps: build rokkadu-content there")
endif()
list(SORT gameFiles)
file(REMOVE_RECURSE ${SITE}/GAME)
file(MAKE_DIRECTORY ${SITE}/GAME ${SITE}/DOC)
set(list "")
foreach(name ${gameFiles})
    file(COPY ${CONTENT}/GAME/${name} DESTINATION ${SITE}/GAME)
    string(APPEND list "${name}\n")
endforeach()
file(WRITE ${SITE}/GAME/files.txt "${list}")
file(COPY ${CONTENT}/DOC/ROKA.HTML DESTINATION ${SITE}/DOC)
