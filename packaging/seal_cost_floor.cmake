# Packages of a sealed tree carry the release names only at the release cost
# or above. A tree marked as a test tree packages at any cost, under names that
# say so; an unmarked one below the floor configures, builds and tests, but
# refuses to package. Marks SCORE_QUERY_PACKAGE_STEM, the packages' name before
# the platform's part (packaging/roster_identity.cmake), and sets
# SCORE_QUERY_SEAL_COST_FAULT, why packaging must fail.
option(SCORE_QUERY_TEST_TREE "A tree of the test suite: its packages are named as test packages" OFF)
set(release_seal_passes 3)
set(release_seal_mib 128)

set(SCORE_QUERY_SEAL_COST_FAULT "")
if(SCORE_QUERY_TEST_TREE)
  if(SCORE_QUERY_SEALED)
    string(REPLACE ":" "-" cost_name "${SCORE_QUERY_SEAL_COST}")
    string(APPEND SCORE_QUERY_PACKAGE_STEM "-TEST-ONLY-seal-${cost_name}")
  else()
    string(APPEND SCORE_QUERY_PACKAGE_STEM "-TEST-ONLY")
  endif()
elseif(SCORE_QUERY_SEALED)
  string(REPLACE ":" ";" cost "${SCORE_QUERY_SEAL_COST}")
  list(GET cost 0 passes)
  list(GET cost 1 mib)
  if(passes LESS release_seal_passes OR mib LESS release_seal_mib)
    set(SCORE_QUERY_SEAL_COST_FAULT
      "the roster is sealed at Argon2id ${SCORE_QUERY_SEAL_COST}, below the release cost "
      "${release_seal_passes}:${release_seal_mib}, which every guess of an attacker pays: such a "
      "program must not go out under a release name. Seal at ${release_seal_passes}:${release_seal_mib} "
      "or more (scripts/release does), or mark a tree for tests with -DSCORE_QUERY_TEST_TREE=ON.")
    string(JOIN "" SCORE_QUERY_SEAL_COST_FAULT ${SCORE_QUERY_SEAL_COST_FAULT})
    message(WARNING "Packaging will fail: ${SCORE_QUERY_SEAL_COST_FAULT}")
  endif()
endif()
# The salt and cost of the table actually built in, kept at build time for the
# check of the packaged program (packaging/sealed_cost_check.cmake).
set(SCORE_QUERY_TABLE_COST_FILE "")
if(SCORE_QUERY_SEALED)
  get_target_property(lookup_sources candidate_lookup SOURCES)
  foreach(source IN LISTS lookup_sources)
    if(IS_ABSOLUTE "${source}" AND source MATCHES "\\.cpp$")
      set(sealed_table "${source}")
    endif()
  endforeach()
  set(SCORE_QUERY_TABLE_COST_FILE "${PROJECT_BINARY_DIR}/sealed_table_cost.cmake")
  add_custom_command(OUTPUT "${SCORE_QUERY_TABLE_COST_FILE}"
    COMMAND "${CMAKE_COMMAND}" "-DTABLE=${sealed_table}" "-DOUTPUT=${SCORE_QUERY_TABLE_COST_FILE}"
            -P "${CMAKE_CURRENT_LIST_DIR}/sealed_cost_check.cmake"
    DEPENDS "${sealed_table}" "${CMAKE_CURRENT_LIST_DIR}/sealed_cost_check.cmake"
    VERBATIM)
  add_custom_target(sealed_table_cost DEPENDS "${SCORE_QUERY_TABLE_COST_FILE}")
  add_dependencies(yanyuan-score-query sealed_table_cost)
endif()
if(SCORE_QUERY_TEST_TREE AND WIN32)
  set_source_files_properties("${PROJECT_SOURCE_DIR}/resources/yanyuan-score-query.rc"
    TARGET_DIRECTORY yanyuan-score-query PROPERTIES COMPILE_DEFINITIONS SCORE_QUERY_TEST_TREE)
endif()
message(STATUS "Packages named ${SCORE_QUERY_PACKAGE_STEM}")
# The tests, configured before this, find the packages by this property.
set_property(TARGET yanyuan-score-query PROPERTY SCORE_QUERY_PACKAGE_STEM "${SCORE_QUERY_PACKAGE_STEM}")

if(WIN32)
  return()
endif()
if(NOT SCORE_QUERY_PACKAGE_STEM STREQUAL "${SCORE_QUERY_APP_ID}-${PROJECT_VERSION}")
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "^${SCORE_QUERY_APP_ID}-" "" marked_version "${SCORE_QUERY_PACKAGE_STEM}")
  set(CPACK_DEBIAN_FILE_NAME "${SCORE_QUERY_APP_ID}_${marked_version}_${deb_architecture}.deb")
endif()
if(SCORE_QUERY_SEALED)
  # CPack runs it on the staged files, after the install and before the package:
  # a cost known too weak at configure time is refused at once.
  set(cost_check "${CMAKE_CURRENT_BINARY_DIR}/sealed_program_check.cmake")
  set(configured_fault "")
  if(SCORE_QUERY_SEAL_COST_FAULT)
    set(configured_fault "message(FATAL_ERROR [=[${SCORE_QUERY_SEAL_COST_FAULT}]=])\n")
  endif()
  set(staged_program "${CMAKE_INSTALL_BINDIR}/${SCORE_QUERY_APP_ID}")
  file(WRITE "${cost_check}" "${configured_fault}include([=[${CMAKE_CURRENT_LIST_DIR}/sealed_cost_check.cmake]=])
set(staged \"\${CPACK_TEMPORARY_INSTALL_DIRECTORY}\${CPACK_PACKAGING_INSTALL_PREFIX}\")
check_sealed_program(\"\${staged}/${staged_program}\" [=[${SCORE_QUERY_TABLE_COST_FILE}]=] ${SCORE_QUERY_TEST_TREE})\n")
  list(APPEND CPACK_PRE_BUILD_SCRIPTS "${cost_check}")
endif()
