; The Windows installer: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs; a Start-menu entry; an uninstaller that leaves the user's
; data (the web view's storage, the LAN state, the documents). makensis gets VERSION,
; CONTENU (the folder of the files to install), ICONE and SORTIE from CMake.
; A 64-bit installer, like the program it carries.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define NOM "ZIVARO Orbelle Pro"
!define IDENTIFIANT "com.zivaro.orbelle"
!define EXECUTABLE "zivaro-orbelle.exe"
!define DESINSTALLEUR "desinstaller.exe"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIANT}"
; The WebView2 Runtime registers its version ("pv") under this client, for the
; machine (32-bit view of the registry) or for the user.
!define CLIENT_WEBVIEW2 "Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"

Name "${NOM}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\${NOM}"
InstallDirRegKey HKCU "${CLE_DESINSTALLATION}" "InstallLocation"
BrandingText "${NOM} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${NOM}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "ZIVARO"
VIAddVersionKey /LANG=1036 "LegalCopyright" "ZIVARO"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXECUTABLE}"
!define MUI_FINISHPAGE_RUN_TEXT "Lancer ${NOM}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

!define MESSAGE_WEBVIEW2 "${NOM} a besoin de Microsoft Edge WebView2 Runtime, qui n'est pas installé sur cet ordinateur.$\r$\n$\r$\nL'installation continue ; avant de lancer ${NOM}, téléchargez le runtime gratuitement (programme « Evergreen Bootstrapper ») sur https://developer.microsoft.com/fr-fr/microsoft-edge/webview2/"

; Version "pv" of the runtime, for the machine or for the user; empty or 0.0.0.0: none.
Function VerifierWebView2
  SetRegView 32
  ReadRegStr $0 HKLM "SOFTWARE\${CLIENT_WEBVIEW2}" "pv"
  SetRegView lastused
  ${If} $0 == ""
  ${OrIf} $0 == "0.0.0.0"
    ReadRegStr $0 HKCU "Software\${CLIENT_WEBVIEW2}" "pv"
  ${EndIf}
  ${If} $0 == ""
  ${OrIf} $0 == "0.0.0.0"
    MessageBox MB_OK|MB_ICONEXCLAMATION "${MESSAGE_WEBVIEW2}" /SD IDOK
  ${EndIf}
FunctionEnd

Section "Installation"
  SetOutPath "$INSTDIR"
  File "${CONTENU}/${EXECUTABLE}"
  File "${CONTENU}/WebView2Loader.dll"
  File "${CONTENU}/WebView2-LICENCE.txt"
  WriteUninstaller "$INSTDIR\${DESINSTALLEUR}"

  CreateShortcut "$SMPROGRAMS\${NOM}.lnk" "$INSTDIR\${EXECUTABLE}" "" "$INSTDIR\${EXECUTABLE}" 0

  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayName" "${NOM}"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "Publisher" "ZIVARO"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\${EXECUTABLE},0"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\${DESINSTALLEUR}"'
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\${DESINSTALLEUR}" /S'
  WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoRepair" 1

  Call VerifierWebView2
SectionEnd

; Only what the installer put there: the user's data under %LOCALAPPDATA%\${IDENTIFIANT}
; and %LOCALAPPDATA%\ZIVARO, and the documents, stay.
Section "Uninstall"
  Delete "$SMPROGRAMS\${NOM}.lnk"
  Delete "$INSTDIR\${EXECUTABLE}"
  Delete "$INSTDIR\WebView2Loader.dll"
  Delete "$INSTDIR\WebView2-LICENCE.txt"
  Delete "$INSTDIR\${DESINSTALLEUR}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${CLE_DESINSTALLATION}"
SectionEnd
