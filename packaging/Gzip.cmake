# Compresses IN into OUT with gzip at its best, leaving out the name and time stamp.
#   cmake -DIN=file -DOUT=file.gz -P Gzip.cmake
find_program(ROKKADU_GZIP gzip REQUIRED)
execute_process(COMMAND ${ROKKADU_GZIP} -9 -n -c INPUT_FILE ${IN} OUTPUT_FILE ${OUT}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "gzip failed on ${IN}: ${status}")
endif()
