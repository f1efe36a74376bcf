# Writes the rokkadu launcher and the desktop entry for the places the game is installed at.
#
# Included by the install step, which knows the final prefix only then. Run as a
# script it writes both files from -D variables:
#   cmake -DGAME_EXE=... -DSHARE_DIR=... -DLAUNCHER=... -DOUT_DIR=... -P Generate.cmake
# GAME_EXE is the game program, SHARE_DIR the directory holding GAME/ and DOC/,
# LAUNCHER where the launcher itself will be; all absolute.

# Sets `out` to `value` as one word for the POSIX shell: single-quoted, with
# each single quote closed, escaped and reopened.
function(rokkadu_shell_word out value)
    string(REPLACE "'" "'\\''" quoted "${value}")
    set(${out} "'${quoted}'" PARENT_SCOPE)
endfunction()

# Sets `out` to `value` as one argument of a desktop entry's Exec key. Quoting
# is needed for any character outside a plain set; inside the double quotes
# ", `, $ and \ take a backslash, and then the value as a whole doubles every
# backslash and every percent sign.
function(rokkadu_exec_word out value)
    if(value MATCHES "[\n\r]")
        message(FATAL_ERROR "A line break in an installed path cannot go into a desktop entry: ${value}")
    endif()
    set(word "${value}")
    if(NOT word MATCHES "^[A-Za-z0-9_./+,:=@%-]+$")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" word "${word}")
        set(word "\"${word}\"")
    endif()
    string(REPLACE "\\" "\\\\" word "${word}")
    string(REPLACE "%" "%%" word "${word}")
    set(${out} "${word}" PARENT_SCOPE)
endfunction()

# The desktop entry's file name: the game's AppStream id, which the
# AppStream entry names as its launchable.
set(ROKKADU_DESKTOP_FILE cz.rokkadu.Rokkadu.desktop)

# Writes `out_dir`/rokkadu (the launcher) and the desktop entry `out_dir`/${ROKKADU_DESKTOP_FILE}.
function(rokkadu_generate out_dir game_exe share_dir launcher)
    foreach(path "${game_exe}" "${share_dir}" "${launcher}")
        if(NOT IS_ABSOLUTE "${path}")
            message(FATAL_ERROR "The launcher needs absolute paths, not ${path}")
        endif()
    endforeach()
    rokkadu_shell_word(ROKKADU_GAME_EXE "${game_exe}")
    rokkadu_shell_word(ROKKADU_SHARE_DIR "${share_dir}")
    rokkadu_exec_word(ROKKADU_EXEC "${launcher}")
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/rokkadu.sh.in" "${out_dir}/rokkadu" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${ROKKADU_DESKTOP_FILE}.in"
        "${out_dir}/${ROKKADU_DESKTOP_FILE}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    rokkadu_generate("${OUT_DIR}" "${GAME_EXE}" "${SHARE_DIR}" "${LAUNCHER}")
endif()
