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

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
!include "${__FILEDIR__}/installer_texts.nsh"

Name "${PRODUCT_NAME}"
!ifdef TEST_ONLY_MARK
Caption "$(^Name) ${TEST_ONLY_MARK}"
!endif
BrandingText "${BRANDING}"
OutFile "${OUTPUT_FILE}"
InstallDir "$PROGRAMFILES64\${APP_ID}"
; Another install goes over the last one, wherever /D or the directory page put it.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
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

; A file that cannot be written ends the install with a failure, never with a
; skipped file and a success: a half-replaced program would keep its old roster.
AllowSkipFiles off

; Windows does not let a running program's image be opened for writing, so a
; copy running from the install folder is found by its own file. Until it is
; closed nothing is touched; silently (/S) the answer is Cancel, and the
; installer or uninstaller ends with status 2.
!macro STOP_WHILE_RUNNING PREFIX PROMPT
  Function ${PREFIX}stopWhileRunning
    check:
      IfFileExists "$INSTDIR\${APP_ID}.exe" 0 closed
      ClearErrors
      FileOpen $0 "$INSTDIR\${APP_ID}.exe" a
      IfErrors running
      FileClose $0
      Goto closed
    running:
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PROMPT}" /SD IDCANCEL IDRETRY check
      SetErrorLevel 2
      Quit
    closed:
  FunctionEnd
!macroend
!insertmacro STOP_WHILE_RUNNING "" "${RUNNING_INSTALL_PROMPT}"
!insertmacro STOP_WHILE_RUNNING "un." "${RUNNING_UNINSTALL_PROMPT}"

Section "" program
  Call stopWhileRunning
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
  SectionGetSize ${program} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.stopWhileRunning
  SetShellVarContext all
  Delete "$SMPROGRAMS\${SHORTCUT_NAME}.lnk"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
