# Runs the width table's script into OUT and fails unless OUT is the committed TABLE.
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${DATA} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${TABLE} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${TABLE} is not what ${SCRIPT} makes from ${DATA}: regenerate it")
endif()
