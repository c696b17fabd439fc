# cmake -DSETTINGS=... -DPORTABLE_DIR=... -DPACKAGES_DIR=... -P make_packages.cmake:
# SETTINGS (packages_settings.cmake of the build tree) names the rest. Makes the
# portable folder from the build tree's install rules, its zip, the installer
# and SHA256SUMS. The program is signed before it goes into the zip and the
# installer; NSIS has the uninstaller signed before it packs it, and the
# installer once written (sign.cmake: only when a certificate is given).
include("${SETTINGS}")
if(SEAL_COST_FAULT)
  message(FATAL_ERROR "${SEAL_COST_FAULT}")
endif()
get_filename_component(app_dir "${PORTABLE_DIR}" NAME)
set(zip_name "${PACKAGE_STEM}-windows-x64.zip")
set(installer_name "${PACKAGE_STEM}-setup.exe")
set(sign_script "${CMAKE_CURRENT_LIST_DIR}/sign.cmake")

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE "${PORTABLE_DIR}" "${PACKAGES_DIR}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PORTABLE_DIR}" --strip)
include("${CMAKE_CURRENT_LIST_DIR}/../package_folders.cmake")
open_package_folders("${PORTABLE_DIR}")
if(TABLE_COST_FILE)
  include("${CMAKE_CURRENT_LIST_DIR}/../sealed_cost_check.cmake")
  check_sealed_program("${PORTABLE_DIR}/${APP_ID}.exe" "${TABLE_COST_FILE}" ${TEST_TREE})
endif()
run("${CMAKE_COMMAND}" "-DFILE=${PORTABLE_DIR}/${APP_ID}.exe" -P "${sign_script}")
file(MAKE_DIRECTORY "${PACKAGES_DIR}")
run("${PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/make_zip.py" "${PORTABLE_DIR}" "${PACKAGES_DIR}/${zip_name}"
    "${SOURCE_DATE_EPOCH}")
run("${CMAKE_COMMAND}" "-DSOURCE_DIR=${PORTABLE_DIR}" "-DOUTPUT=${PACKAGES_DIR}/uninstall.nsh"
    -P "${CMAKE_CURRENT_LIST_DIR}/uninstall_list.cmake")
set(test_mark "")
if(TEST_TREE)
  set(test_mark "-DTEST_ONLY_MARK=(TEST-ONLY: not for release)")
endif()
run(${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${test_mark}
    "-DAPP_ID=${APP_ID}" "-DVERSION=${VERSION}"
    "-DSOURCE_DIR=${PORTABLE_DIR}" "-DICON=${ICON}" "-DLICENSE_FILE=${LICENSE_FILE}"
    "-DUNINSTALL_LIST=${PACKAGES_DIR}/uninstall.nsh"
    "-DCMAKE=${CMAKE_COMMAND}" "-DSIGN_SCRIPT=${sign_script}"
    "-DOUTPUT_FILE=${PACKAGES_DIR}/${installer_name}"
    "${CMAKE_CURRENT_LIST_DIR}/installer.nsi")
file(REMOVE "${PACKAGES_DIR}/uninstall.nsh")

set(sums "")
foreach(package IN ITEMS "${zip_name}" "${installer_name}")
  file(SHA256 "${PACKAGES_DIR}/${package}" hash)
  string(APPEND sums "${hash}  ${package}\n")
endforeach()
file(WRITE "${PACKAGES_DIR}/SHA256SUMS" "${sums}")
