# In a cross build for Windows, build steps and tests run the Windows programs
# under Wine, in a private prefix of this build tree, finding Qt's and the
# MinGW runtime's DLLs where they were built or installed.
if(NOT (CMAKE_CROSSCOMPILING AND WIN32))
  return()
endif()

foreach(runtime_dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${runtime_dll}
    OUTPUT_VARIABLE runtime_dll_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT IS_ABSOLUTE "${runtime_dll_path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know ${runtime_dll}")
  endif()
  list(APPEND MINGW_RUNTIME_DLLS "${runtime_dll_path}")
endforeach()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  set(dll_dirs "")
  foreach(dll IN LISTS qt_core_dll MINGW_RUNTIME_DLLS)
    get_filename_component(dll_dir "${dll}" DIRECTORY)
    list(APPEND dll_dirs "${dll_dir}")
  endforeach()
  list(REMOVE_DUPLICATES dll_dirs)
  list(JOIN dll_dirs ":" dll_path)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/scripts/windows/wine-run;${PROJECT_BINARY_DIR}/wine-prefix;${dll_path}")
endif()
