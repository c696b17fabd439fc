# Target sodium: libsodium, for the sealed roster. On Linux the system's
# (libsodium-dev); in the cross build for Windows the static library of
# scripts/windows/build-sodium, whose prefix is on CMAKE_FIND_ROOT_PATH.
if(TARGET sodium)
  return()
endif()

find_path(SODIUM_INCLUDE_DIR sodium.h)
if(WIN32)
  find_library(SODIUM_LIBRARY NAMES libsodium.a)
else()
  find_library(SODIUM_LIBRARY NAMES sodium)
endif()
if(NOT SODIUM_INCLUDE_DIR OR NOT SODIUM_LIBRARY)
  message(FATAL_ERROR "SCORE_QUERY_SEALED needs libsodium: install libsodium-dev "
    "(for Windows: add the prefix printed by scripts/windows/build-sodium to CMAKE_FIND_ROOT_PATH)")
endif()

add_library(sodium INTERFACE IMPORTED)
target_include_directories(sodium INTERFACE "${SODIUM_INCLUDE_DIR}")
target_link_libraries(sodium INTERFACE "${SODIUM_LIBRARY}")
if(WIN32)
  # The random source of the static library is RtlGenRandom, in advapi32.
  target_compile_definitions(sodium INTERFACE SODIUM_STATIC)
  target_link_libraries(sodium INTERFACE advapi32)
endif()
