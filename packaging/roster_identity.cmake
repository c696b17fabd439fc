# Which roster the program carries: said at configure time (and kept in
# roster-identity.txt of the build tree for the build scripts' logs), and
# marked in the package file names unless it is the fictitious roster, so
# that a package with a real roster never passes for the shipped one.
#
# No plain hash of a real roster goes into a name or a log: the records are
# few and guessable enough that a hash confirms a guessed correction. The names
# carry only what the program itself shows: the salt of a table sealed beforehand
# (a keyed hash of the roster under the kept secret).
#
# SCORE_QUERY_PACKAGE_STEM: "<app>-<version>" for the fictitious roster;
# "<app>-<version>-roster-<first 12 hex digits of the salt's fingerprint>" for
# another roster sealed beforehand (SCORE_QUERY_SEALED_TABLE, the release);
# "<app>-<version>-own-roster" for any other; packaging/seal_cost_floor.cmake
# marks a test tree's on top.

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
  set(SCORE_QUERY_ROSTER_KIND fictitious)
  set(roster_kind "SHA-256 ${roster_sha256} (the fictitious roster)")
  set(SCORE_QUERY_PACKAGE_STEM "${PROJECT_NAME}-${PROJECT_VERSION}")
elseif(SCORE_QUERY_SEALED AND SCORE_QUERY_SEALED_TABLE)
  set(SCORE_QUERY_ROSTER_KIND sealed)
  file(REAL_PATH "${SCORE_QUERY_SEALED_TABLE}" sealed_table BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${sealed_table}")
  file(STRINGS "${sealed_table}" salt_line LIMIT_COUNT 1 REGEX "^    {(0x[0-9a-f][0-9a-f],)+},$")
  string(REGEX REPLACE "0x|,|{|}| " "" salt_hex "${salt_line}")
  # The release report's salt fingerprint: SHA-256 of the salt's hex digits.
  string(SHA256 salt_fingerprint "${salt_hex}")
  string(SUBSTRING "${salt_fingerprint}" 0 12 roster_tag)
  set(roster_kind "salt fingerprint ${roster_tag} (not the fictitious roster)")
  set(SCORE_QUERY_PACKAGE_STEM "${PROJECT_NAME}-${PROJECT_VERSION}-roster-${roster_tag}")
else()
  if(SCORE_QUERY_SEALED)
    set(SCORE_QUERY_ROSTER_KIND sealed)
  else()
    set(SCORE_QUERY_ROSTER_KIND clear)
  endif()
  set(roster_kind "not the fictitious roster")
  set(SCORE_QUERY_PACKAGE_STEM "${PROJECT_NAME}-${PROJECT_VERSION}-own-roster")
endif()

set(roster_identity "Roster built in: ${BUILT_IN_ROSTER}, ${roster_records} records, ${roster_kind}")
message(STATUS "${roster_identity}")
file(WRITE "${PROJECT_BINARY_DIR}/roster-identity.txt" "${roster_identity}\n")
