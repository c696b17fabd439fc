# The cost a sealed program is packaged at is the one built into it, not the
# one the tree was configured with: a table sealed again in place and rebuilt
# carries its own.
#
# cmake -DTABLE=SEALED_CPP -DOUTPUT=FILE -P sealed_cost_check.cmake, at build
# time: keeps the salt and the cost of the table built in, in OUTPUT.
#
# include()d: check_sealed_program(PROGRAM TABLE_COST_FILE TEST_TREE) fails
# unless PROGRAM holds the table's salt once, followed by the table's cost, and
# that cost is the release cost or above; a test tree packages at any cost.

cmake_policy(VERSION 3.25)
set(SEALED_RELEASE_PASSES 3)
set(SEALED_RELEASE_MIB 128)

function(check_sealed_program program table_cost_file test_tree)
  include("${table_cost_file}")
  file(READ "${program}" hex HEX)
  # A byte's two hex digits start at an even place; a match elsewhere straddles bytes.
  set(offset 0)
  set(found "")
  string(FIND "${hex}" "${SEALED_SALT}" at)
  while(at GREATER -1)
    math(EXPR odd "(${offset} + ${at}) % 2")
    if(odd EQUAL 0)
      math(EXPR cost_at "${at} + 32")
      string(SUBSTRING "${hex}" ${cost_at} 16 cost_hex)
      list(APPEND found "${cost_hex}")
    endif()
    math(EXPR next "${at} + 1")
    math(EXPR offset "${offset} + ${next}")
    string(SUBSTRING "${hex}" ${next} -1 hex)
    string(FIND "${hex}" "${SEALED_SALT}" at)
  endwhile()
  list(LENGTH found matches)
  if(NOT matches EQUAL 1)
    message(FATAL_ERROR "${program} holds the sealed table's salt ${matches} times, not once: "
                        "it is not built from ${SEALED_TABLE}")
  endif()
  set(cost "")
  foreach(word_at IN ITEMS 0 8)
    string(SUBSTRING "${found}" ${word_at} 8 word)
    string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" word "${word}")
    math(EXPR value "0x${word}")
    list(APPEND cost ${value})
  endforeach()
  string(REPLACE ";" ":" cost "${cost}")
  if(NOT cost STREQUAL SEALED_COST)
    message(FATAL_ERROR "${program} is sealed at Argon2id ${cost}, not at ${SEALED_COST} of its table "
                        "${SEALED_TABLE}: build it again before packaging")
  endif()
  string(REPLACE ":" ";" cost "${cost}")
  list(GET cost 0 passes)
  list(GET cost 1 mib)
  if(NOT test_tree AND (passes LESS SEALED_RELEASE_PASSES OR mib LESS SEALED_RELEASE_MIB))
    message(FATAL_ERROR "${program} is sealed at Argon2id ${SEALED_COST}, below the release cost "
      "${SEALED_RELEASE_PASSES}:${SEALED_RELEASE_MIB}, which every guess of an attacker pays: such a program "
      "must not go out under a release name. Seal at ${SEALED_RELEASE_PASSES}:${SEALED_RELEASE_MIB} or more "
      "(scripts/release does), or mark a tree for tests with -DSCORE_QUERY_TEST_TREE=ON.")
  endif()
  message(STATUS "${program}: sealed at Argon2id ${SEALED_COST}, as its table")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED TABLE)
  file(READ "${TABLE}" source)
  if(NOT source MATCHES "kBuiltInRoster = {\n    {([0-9a-fx,]+)},\n    {([0-9]+), ([0-9]+)},")
    message(FATAL_ERROR "${TABLE} is not a sealed table of roster_sealer")
  endif()
  string(REPLACE "0x" "" salt "${CMAKE_MATCH_1}")
  string(REPLACE "," "" salt "${salt}")
  file(WRITE "${OUTPUT}" "set(SEALED_TABLE [=[${TABLE}]=])\nset(SEALED_SALT ${salt})\n"
                         "set(SEALED_COST ${CMAKE_MATCH_2}:${CMAKE_MATCH_3})\n")
endif()
