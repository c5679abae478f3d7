# Runs EXE with ARGS twice in fresh data folders and fails unless both runs exit 0 with the same,
# non-empty standard output that contains EXPECT.
foreach(run 1 2)
  file(REMOVE_RECURSE ${DATA}/${run})
  execute_process(COMMAND ${EXE} ${ARGS} --data-dir ${DATA}/${run} RESULT_VARIABLE code OUTPUT_VARIABLE out${run}
    ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${code}\nstderr: ${err}")
  endif()
endforeach()
if(out1 STREQUAL "" OR NOT out1 STREQUAL out2)
  message(FATAL_ERROR "outputs differ or are empty:\n${out1}\n---\n${out2}")
endif()
string(FIND "${out1}" "${EXPECT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "output lacks '${EXPECT}':\n${out1}")
endif()
