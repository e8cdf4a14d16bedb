# Dumps DAT with TOOL, compiles the dump, and fails unless the bytes are the same and the file checks clean.
execute_process(COMMAND ${TOOL} check ${DAT} RESULT_VARIABLE checked ERROR_VARIABLE findings)
if(NOT checked EQUAL 0 OR NOT findings STREQUAL "")
  message(FATAL_ERROR "check of ${DAT} failed (${checked}):\n${findings}")
endif()
execute_process(COMMAND ${TOOL} dump ${DAT} OUTPUT_FILE ${WORK}/round_trip.txt RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
  message(FATAL_ERROR "dump of ${DAT} failed (${dumped})")
endif()
execute_process(COMMAND ${TOOL} compile ${WORK}/round_trip.txt ${WORK}/round_trip.dat
  RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "compiling the dump failed (${compiled})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DAT} ${WORK}/round_trip.dat
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the dump of ${DAT} compiles to other bytes")
endif()
