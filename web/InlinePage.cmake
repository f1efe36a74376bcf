# Writes the site's page with its style sheet and its loader script inside it,
# so that the page is one request and the title's files are asked for at once.
# Comments and indentation are left out on the way: the page travels as it is
# when the web server does not compress it.
#
# cmake -DPAGE=index.html -DSTYLE=rokkadu.css -DLOADER=loader.js -DOUT=site/index.html -P InlinePage.cmake
cmake_minimum_required(VERSION 3.22)
file(READ ${PAGE} page)
file(READ ${STYLE} style)
file(READ ${LOADER} loader)

include(${CMAKE_CURRENT_LIST_DIR}/PlainText.cmake)
rokkadu_plain_style(style ${STYLE})
rokkadu_plain_script(loader)

foreach(closing "</style" "</script")
    string(FIND "${style}${loader}" "${closing}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${closing} inside the text to put in the page")
    endif()
endforeach()

set(link "<link rel=\"stylesheet\" href=\"rokkadu.css\">")
set(script "<script src=\"loader.js\"></script>")
foreach(tag link script)
    string(FIND "${page}" "${${tag}}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${PAGE} has no ${${tag}}")
    endif()
endforeach()
string(REPLACE "${link}" "<style>\n${style}\n</style>" page "${page}")
string(REPLACE "${script}" "<script>\n${loader}\n</script>" page "${page}")
file(WRITE ${OUT} "${page}")
