# Runs the width table's script into OUT and fails unless OUT is the committed TABLE. ARGS are
# the script's options (a list). Where it cannot compare what the committed table compared (no
# older tables, another C library), it says "skipped: ..." and the test is skipped.
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${DATA} ${ARGS} OUTPUT_FILE ${OUT}
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(errors MATCHES "^skipped:")
  message("${errors}")
  return()
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed: ${status} ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${TABLE} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${TABLE} is not what ${SCRIPT} makes from ${DATA}: regenerate it")
endif()
