# Writes a script of the site without its comments and indentation.
#   cmake -DIN=app.js -DOUT=site/app.js -P PlainScript.cmake
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/PlainText.cmake)
file(READ ${IN} script)
rokkadu_plain_script(script)
file(WRITE ${OUT} "${script}\n")
