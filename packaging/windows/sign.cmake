# cmake -DFILE=... [-DNAME=...] -P sign.cmake Authenticode-signs FILE (called NAME
# in the messages) in place (SHA-256,
# osslsigncode) with the certificate that the environment names when the
# build runs, and only says so when none is named:
#   SCORE_QUERY_SIGN_PKCS12           the certificate and its key (.p12/.pfx)
#   SCORE_QUERY_SIGN_PASSWORD_FILE    a file holding its password, if it has one
#   SCORE_QUERY_SIGN_TIMESTAMP_URL    an RFC 3161 time-stamping service, optional
# The password goes to osslsigncode as a file name, never on a command line.
if(DEFINED NAME)
  set(name "${NAME}")
else()
  get_filename_component(name "${FILE}" NAME)
endif()
if(NOT DEFINED ENV{SCORE_QUERY_SIGN_PKCS12} OR "$ENV{SCORE_QUERY_SIGN_PKCS12}" STREQUAL "")
  message("${name}: not signed (no SCORE_QUERY_SIGN_PKCS12)")
  return()
endif()
find_program(OSSLSIGNCODE osslsigncode)
if(NOT OSSLSIGNCODE)
  message(FATAL_ERROR "SCORE_QUERY_SIGN_PKCS12 is set but osslsigncode (Debian: osslsigncode) is not installed")
endif()
set(command "${OSSLSIGNCODE}" sign -pkcs12 "$ENV{SCORE_QUERY_SIGN_PKCS12}" -h sha256
    -n "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件")
if(NOT "$ENV{SCORE_QUERY_SIGN_PASSWORD_FILE}" STREQUAL "")
  list(APPEND command -readpass "$ENV{SCORE_QUERY_SIGN_PASSWORD_FILE}")
endif()
if(NOT "$ENV{SCORE_QUERY_SIGN_TIMESTAMP_URL}" STREQUAL "")
  list(APPEND command -ts "$ENV{SCORE_QUERY_SIGN_TIMESTAMP_URL}")
endif()
file(REMOVE "${FILE}.signed")
execute_process(COMMAND ${command} -in "${FILE}" -out "${FILE}.signed"
  RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  file(REMOVE "${FILE}.signed")
  message(FATAL_ERROR "signing ${name} failed:\n${output}")
endif()
file(RENAME "${FILE}.signed" "${FILE}")
message("${name}: signed")
