# cmake -DSOURCE_DIR=... -DOUTPUT=... -P uninstall_list.cmake writes the
# uninstaller's NSIS lines: delete every file of the portable folder, then its
# folders, deepest first, so that nothing else in the install folder is touched.
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(REMOVE_ITEM folders ${files})
list(SORT folders)
list(REVERSE folders)
set(lines "")
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND lines "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" folder "${folder}")
  string(APPEND lines "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
