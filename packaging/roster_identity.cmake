# Which roster the program carries: said at configure time (and kept in
# roster-identity.txt of the build tree for the build scripts' logs), and
# written into the package file names unless it is the fictitious roster, so
# that a package with a real roster never passes for the shipped one.
#
# SCORE_QUERY_PACKAGE_STEM: "<app>-<version>" for the fictitious roster,
# "<app>-<version>-roster-<first 12 hex digits of its SHA-256>" for any other;
# packaging/seal_cost_floor.cmake marks a test tree's on top.

# The roster tools/roster_generator makes (data/roster.csv); roster_csv_matches_generator
# checks that it still does.
set(FICTITIOUS_ROSTER_SHA256 2ed2bba255ffdc76ed044c299625f5ff49c6ef581bb3d74168ef00b0e4b18962)

# A roster changed in place configures again, so that names and log follow it.
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BUILT_IN_ROSTER}")
file(SHA256 "${BUILT_IN_ROSTER}" roster_sha256)
# Lines after the header; roster_compiler tells what each holds.
file(READ "${BUILT_IN_ROSTER}" roster_content)
string(REGEX REPLACE "[^\n]" "" roster_line_ends "${roster_content}")
string(LENGTH "${roster_line_ends}" roster_records)
if(NOT roster_content MATCHES "\n$")
  math(EXPR roster_records "${roster_records} + 1")
endif()
math(EXPR roster_records "${roster_records} - 1")

if(roster_sha256 STREQUAL FICTITIOUS_ROSTER_SHA256)
  set(roster_kind "the fictitious roster")
  set(SCORE_QUERY_PACKAGE_STEM "${PROJECT_NAME}-${PROJECT_VERSION}")
else()
  set(roster_kind "not the fictitious roster")
  string(SUBSTRING "${roster_sha256}" 0 12 roster_tag)
  set(SCORE_QUERY_PACKAGE_STEM "${PROJECT_NAME}-${PROJECT_VERSION}-roster-${roster_tag}")
endif()

set(roster_identity "Roster built in: ${BUILT_IN_ROSTER}, ${roster_records} records, SHA-256 ${roster_sha256} (${roster_kind})")
message(STATUS "${roster_identity}")
file(WRITE "${PROJECT_BINARY_DIR}/roster-identity.txt" "${roster_identity}\n")
