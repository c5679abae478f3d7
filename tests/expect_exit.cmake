# Runs EXE with ARGS and fails unless it exits with EXPECT.
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT)
  message(FATAL_ERROR "exit status ${code}, expected ${EXPECT}\nstdout: ${out}\nstderr: ${err}")
endif()
