# Functions that leave out what only a reader of the sources needs: comments
# and indentation. The site's scripts and style travel this way, so that the
# bytes before the title are the program's own.

# The style sheet in the variable `var` without its /* */ comments.
function(rokkadu_plain_style var source)
    set(style "${${var}}")
    set(plain "")
    while(TRUE)
        string(FIND "${style}" "/*" open)
        if(open EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${style}" 0 ${open} before)
        string(APPEND plain "${before}")
        string(SUBSTRING "${style}" ${open} -1 style)
        string(FIND "${style}" "*/" close)
        if(close EQUAL -1)
            message(FATAL_ERROR "${source}: a comment is not closed")
        endif()
        math(EXPR close "${close} + 2")
        string(SUBSTRING "${style}" ${close} -1 style)
    endwhile()
    string(APPEND plain "${style}")
    rokkadu_plain_lines(plain)
    set(${var} "${plain}" PARENT_SCOPE)
endfunction()

# The script in the variable `var` without its whole-line // comments (a
# comment after code stays: it may sit in a string). The scripts hold no
# text that runs over several lines, which this would change.
function(rokkadu_plain_script var)
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" script "\n${${var}}")
    rokkadu_plain_lines(script)
    set(${var} "${script}" PARENT_SCOPE)
endfunction()

# Leading and trailing blanks of every line and empty lines left out.
function(rokkadu_plain_lines var)
    set(text "${${var}}")
    string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(REGEX REPLACE "\n\n+" "\n" text "${text}")
    string(STRIP "${text}" text)
    set(${var} "${text}" PARENT_SCOPE)
endfunction()
