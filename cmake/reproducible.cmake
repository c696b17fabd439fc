# Two builds of one commit give the same bytes wherever and whenever they run:
# no build paths in the objects, and every time stamp SOURCE_DATE_EPOCH, which
# is the commit's time unless the environment gives one.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # The build tree may lie inside the source tree; the last map that matches wins.
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()
# moc's files then include the header by its name on the include path, not by
# a path from the build tree to the source tree, which no map can shorten.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(GIT_EXECUTABLE)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit configures again, for its own time.
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE head_log
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(head_log AND EXISTS "${head_log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
    endif()
  endif()
endif()
if(NOT SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(STATUS "Neither SOURCE_DATE_EPOCH nor a git commit: the packages carry this build's times")
  unset(SOURCE_DATE_EPOCH)
  return()
endif()
message(STATUS "Time stamps of the build: ${SOURCE_DATE_EPOCH} (SOURCE_DATE_EPOCH)")
# rcc, makensis and the archive steps read it from their environment.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}")
