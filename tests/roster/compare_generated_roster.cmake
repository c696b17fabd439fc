# Runs the roster generator into ACTUAL and fails unless it matches EXPECTED
# byte for byte. Called with -DGENERATOR=... -DEXPECTED=... -DACTUAL=...
execute_process(COMMAND "${GENERATOR}" "${ACTUAL}" RESULT_VARIABLE generator_status)
if(NOT generator_status EQUAL 0)
  message(FATAL_ERROR "roster_generator failed: ${generator_status}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${ACTUAL}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${EXPECTED} differs from a fresh run (${ACTUAL}); "
                      "regenerate it with: roster_generator data/roster.csv")
endif()
