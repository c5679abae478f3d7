# The golden race: five seeded autopilot races from a fresh install (three tutorials, a bonus level
# and a generated level with seven opponents), each result line followed by the running hash of
# every pawn's state at every physics step. Compares EXE's output with GOLDEN, the recorded one, and
# fails on any difference: GCC and clang builds must agree bit for bit. With -DUPDATE=ON it records
# EXE's output as the new GOLDEN instead (see docs/architecture.md, "Determinism").
#   cmake -DEXE=<zenorally> -DDATA=<scratch folder> -DGOLDEN=tests/golden/race.txt [-DUPDATE=ON] -P <this>
set(ARGS --headless --races 5 --autopilot --seed 1 --state-hash)
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${EXE} ${ARGS} --data-dir ${DATA} RESULT_VARIABLE code OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(REMOVE_RECURSE ${DATA})
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit status ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(UPDATE)
  file(WRITE ${GOLDEN} "${out}")
  message(STATUS "recorded ${GOLDEN}:\n${out}")
  return()
endif()
file(READ ${GOLDEN} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "the golden race changed.\nexpected (${GOLDEN}):\n${expected}\ngot (${EXE}):\n${out}\n"
    "If the simulation was meant to change, record the new race with -DUPDATE=ON and say why in the commit.")
endif()
