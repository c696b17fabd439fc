; The installer of the Windows program, in Simplified Chinese. makensis gets
; APP_ID, VERSION, SOURCE_DIR (the portable folder), UNINSTALL_LIST (its
; files, from uninstall_list.cmake), ICON, LICENSE_FILE, OUTPUT_FILE, and CMAKE
; and SIGN_SCRIPT (sign.cmake, which signs when a certificate is given) with -D.
; A 64-bit installer for the 64-bit program: it runs only where the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
; No build-time file times in the installer, so that two builds match.
SetDateSave off
!uninstfinalize '"${CMAKE}" "-DFILE=%1" -DNAME=uninstall.exe -P "${SIGN_SCRIPT}"' = 0
!finalize '"${CMAKE}" "-DFILE=%1" -P "${SIGN_SCRIPT}"' = 0
!include MUI2.nsh

!define PRODUCT_NAME "2019年雁原事业单位公开招聘工作人员笔试成绩查询软件"
!define PUBLISHER "雁原人社局办公室"
!define SHORTCUT_NAME "雁原笔试成绩查询"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"

Name "${PRODUCT_NAME}"
!ifdef TEST_ONLY_MARK
Caption "$(^Name) ${TEST_ONLY_MARK}"
!endif
OutFile "${OUTPUT_FILE}"
InstallDir "$PROGRAMFILES64\${APP_ID}"
RequestExecutionLevel admin
ManifestDPIAware true

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT_NAME} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE_DIR}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${SHORTCUT_NAME}.lnk" "$INSTDIR\${APP_ID}.exe" "" "$INSTDIR\${APP_ID}.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_ID}.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${SHORTCUT_NAME}.lnk"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
