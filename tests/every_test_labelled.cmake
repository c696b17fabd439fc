# Fails, naming them, when tests of TREE carry no CTest label.
execute_process(COMMAND "${CTEST}" --test-dir "${TREE}" --show-only=json-v1 --label-exclude "."
  OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(JSON count LENGTH "${listing}" tests)
if(count GREATER 0)
  set(names)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON name GET "${listing}" tests ${index} name)
    list(APPEND names "${name}")
  endforeach()
  list(JOIN names ", " names)
  message(FATAL_ERROR "without a label (set LABELS, unit for a quick test without an X server): ${names}")
endif()
