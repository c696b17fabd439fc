# Runs the roster generator into ACTUAL and fails unless it matches EXPECTED
# byte for byte, and unless its SHA-256 is FICTITIOUS_SHA256, by which the build
# tells the fictitious roster from any other. Called with -DGENERATOR=...
# -DEXPECTED=... -DACTUAL=... -DFICTITIOUS_SHA256=..., and -DEMULATOR=... (may
# be empty) to run a cross-compiled generator.
execute_process(COMMAND ${EMULATOR} "${GENERATOR}" "${ACTUAL}" RESULT_VARIABLE generator_status)
if(NOT generator_status EQUAL 0)
  message(FATAL_ERROR "roster_generator failed: ${generator_status}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${ACTUAL}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${EXPECTED} differs from a fresh run of roster_generator (${ACTUAL}). "
                      "To build in another roster, leave data/roster.csv as shipped and configure "
                      "with -DSCORE_QUERY_ROSTER=path/to/roster.csv; to bring the shipped one "
                      "up to date, run: roster_generator data/roster.csv")
endif()

file(SHA256 "${ACTUAL}" actual_sha256)
if(NOT actual_sha256 STREQUAL FICTITIOUS_SHA256)
  message(FATAL_ERROR "The fictitious roster's SHA-256 is ${actual_sha256}: put it into "
                      "packaging/roster_identity.cmake (FICTITIOUS_ROSTER_SHA256)")
endif()
