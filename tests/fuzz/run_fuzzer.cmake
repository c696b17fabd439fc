# Runs the fuzzer for FUZZ_SECONDS (from the environment, default 60) over its
# working corpus, which it grows, and the seed corpus, which it only reads.
# Crashing inputs land in ARTIFACTS. Leaks are looked for once, at exit: a check
# after every input costs a full heap scan each time Qt fills one of its caches.
if(DEFINED ENV{FUZZ_SECONDS})
  set(seconds "$ENV{FUZZ_SECONDS}")
else()
  set(seconds 60)
endif()

file(MAKE_DIRECTORY "${CORPUS}" "${ARTIFACTS}")
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${seconds} -timeout=10 -detect_leaks=0 -print_final_stats=1
    "-artifact_prefix=${ARTIFACTS}/" "${CORPUS}" "${SEEDS}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer stopped with ${result}; the input that did it is in ${ARTIFACTS}")
endif()
