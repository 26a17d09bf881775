; The installer a Windows user downloads, built by makensis from the staged install folder
; (packages.cmake). Every text it shows is in Ukrainian under Ukrainian settings and in English
; otherwise. Command line:
;   /S                  silent: no pages and no questions; exit code 2 where it refuses or
;                       cannot put every file in place (a user who is not an administrator,
;                       where a copy for everyone is installed, among them)
;   /CurrentUser        for the current user only, no administrator rights needed (the default
;                       for a user who is not an administrator)
;   /AllUsers           for everyone on this computer (needs administrator rights; the default
;                       for an administrator)
;   /NoDesktopShortcut  no desktop shortcut
;   /D=FOLDER           the install folder (last, unquoted, as NSIS takes it)
Unicode true
ManifestDPIAware true
; The tests' stand-in of another release takes a quicker one.
!ifndef COMPRESSOR
  !define COMPRESSOR "/SOLID lzma"
!endif
SetCompressor ${COMPRESSOR}

!define PRODUCT "@ABITURIENT_DISPLAY_NAME@"
!ifndef VERSION
  !define VERSION "@PROJECT_VERSION@"
!endif
!define PUBLISHER "@CPACK_PACKAGE_VENDOR@"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Abiturient"
!define PROGRAM "Abiturient.exe"
; The oldest Windows the shipped Qt starts on: its platform plugin imports
; SetProcessDpiAwarenessContext, which came with Windows 10 version 1703 (build 15063).
!define OLDEST_BUILD 15063

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; No "Nullsoft Install System" banner along the bottom of the pages.
BrandingText " "


; Per user or for everyone: an administrator is asked (and gets everyone by default), anyone else
; installs for themselves without being asked for rights. The earlier install's mode and folder
; are the defaults of a reinstall.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR Abiturient
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME InstallLocation
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME InstallLocation
; The uninstaller finds its mode from where it lies (un.onInit).
!define MULTIUSER_NOUNINSTALL
!define MULTIUSER_INSTALLMODEPAGE_TEXT_TOP "$(InstallModeTop)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "$(InstallModeAllUsers)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "$(InstallModeCurrentUser)"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "$(AllUsersNotPossible)"
!define MULTIUSER_INIT_FUNCTIONQUIT Refuse
; A folder given with /D= stays the folder, whichever the mode.
!define MULTIUSER_INSTALLMODE_FUNCTION KeepGivenFolder
Var GivenFolder

!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include Sections.nsh
!include WinVer.nsh

!define MUI_ICON "${ICON}"
; The welcome and last pages show the program's own picture, not the installer framework's.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_UNABORTWARNING
; The branding text is blank, but its labels would still cover a piece of the line above the
; buttons, leaving a stub at its left end (makensis on Linux takes no BrandingText /TRIM...).
!define MUI_CUSTOMFUNCTION_GUIINIT HideBranding
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.HideBranding

; No licence page: the MIT licence asks for no acceptance; its text is installed with the program.
!insertmacro MUI_PAGE_WELCOME
!define MULTIUSER_INSTALLMODEPAGE_CAPTION " "
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ComponentsShown
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartProgram)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for settings that match neither.
!insertmacro MUI_LANGUAGE English
!insertmacro MUI_LANGUAGE Ukrainian

; The installer's own file: what Explorer's properties show, in the language of the pages' first.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "Copyright (c) ${PUBLISHER}, MIT licence"
VIAddVersionKey /LANG=${LANG_ENGLISH} OriginalFilename "${OUTNAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} InternalName "${OUTNAME}"

!macro TEXT NAME ENGLISH UKRAINIAN
  LangString ${NAME} ${LANG_ENGLISH} "${ENGLISH}"
  LangString ${NAME} ${LANG_UKRAINIAN} "${UKRAINIAN}"
!macroend
!insertmacro TEXT Needs64Bit \
  "${PRODUCT} runs on 64-bit Windows only. This computer has 32-bit Windows, so nothing has been installed." \
  "${PRODUCT} працює лише в 64-розрядній Windows. На цьому комп'ютері 32-розрядна Windows, тому нічого не встановлено."
!insertmacro TEXT NeedsWindows10 \
  "${PRODUCT} runs on Windows 10 version 1703 or later and on Windows 11. This computer has an older Windows, so nothing has been installed." \
  "${PRODUCT} працює в Windows 10 версії 1703 або новішій і у Windows 11. На цьому комп'ютері старіша Windows, тому нічого не встановлено."
!insertmacro TEXT NotWritten \
  "Not every file of ${PRODUCT} could be written to $INSTDIR, so nothing has been installed." \
  "Не всі файли програми ${PRODUCT} вдалося записати в $INSTDIR, тому нічого не встановлено."
!insertmacro TEXT AnotherInstaller \
  "Another ${PRODUCT} installer is running. Finish it first; this one changes nothing." \
  "Уже працює інше встановлення програми ${PRODUCT}. Спершу завершіть його; це нічого не змінить."
!insertmacro TEXT CopyForMe \
  "${PRODUCT} is also installed for you alone, in $OtherFolder. That copy will be removed once this one is installed.$\r$\n$\r$\nContinue?" \
  "${PRODUCT} також встановлено лише для вас, у теці $OtherFolder. Ту копію буде видалено, щойно встановиться ця.$\r$\n$\r$\nПродовжити?"
!insertmacro TEXT CopyForEveryone \
  "${PRODUCT} is also installed for everyone, in $OtherFolder. That copy will be removed once this one is installed.$\r$\n$\r$\nContinue?" \
  "${PRODUCT} також встановлено для всіх, у теці $OtherFolder. Ту копію буде видалено, щойно встановиться ця.$\r$\n$\r$\nПродовжити?"
; A user who is not an administrator cannot remove the copy for everyone: he is told before the
; first page, and chooses whether to have a second copy of his own.
!insertmacro TEXT CopyForEveryoneKept \
  "${PRODUCT} is already installed for everyone who uses this computer, in $OtherFolder, and you can start it from the Start menu. Only an administrator can remove that copy: installed for you alone, ${PRODUCT} would be there twice.$\r$\n$\r$\nInstall a second copy for you alone?" \
  "${PRODUCT} уже встановлено для всіх, хто користується цим комп'ютером, у теці $OtherFolder, і його можна запустити з меню «Пуск». Видалити ту копію може лише адміністратор: якщо встановити ${PRODUCT} лише для вас, на комп'ютері буде дві копії.$\r$\n$\r$\nВстановити другу копію лише для вас?"
!insertmacro TEXT SameVersionInstalled \
  "${PRODUCT} ${VERSION} is already installed.$\r$\n$\r$\nInstall it again?" \
  "${PRODUCT} ${VERSION} уже встановлено.$\r$\n$\r$\nВстановити цю версію ще раз?"
!insertmacro TEXT NewerVersionInstalled \
  "A newer version of ${PRODUCT} is installed: $InstalledVersion.$\r$\n$\r$\nReplace it with the older version ${VERSION}?" \
  "Уже встановлено новішу версію ${PRODUCT}: $InstalledVersion.$\r$\n$\r$\nЗамінити її старішою версією ${VERSION}?"
!insertmacro TEXT ProgramRunning \
  "${PRODUCT} is running. Close its window, then press Retry; Cancel changes nothing." \
  "${PRODUCT} зараз працює. Закрийте вікно програми й натисніть «Повторити»; «Скасувати» нічого не змінить."
!insertmacro TEXT StartProgram "Start ${PRODUCT}" "Запустити ${PRODUCT}"
!insertmacro TEXT DesktopShortcut "Desktop shortcut" "Ярлик на робочому столі"
!insertmacro TEXT ShortcutDescription \
  "Adviser for a school leaver applying for an IT specialty" "@PROJECT_DESCRIPTION@"
!insertmacro TEXT InstallModeTop \
  "Install ${PRODUCT} for yourself alone (no administrator rights needed) or for everyone who uses this computer. $(^ClickNext)" \
  "Встановіть ${PRODUCT} лише для себе (права адміністратора не потрібні) або для всіх, хто користується цим комп'ютером. $(^ClickNext)"
!insertmacro TEXT InstallModeAllUsers \
  "For everyone who uses this computer" "Для всіх, хто користується цим комп'ютером"
!insertmacro TEXT InstallModeCurrentUser "Just for me" "Лише для мене"
!insertmacro TEXT AllUsersNotPossible \
  "Installing ${PRODUCT} for everyone needs administrator rights." \
  "Щоб встановити ${PRODUCT} для всіх, потрібні права адміністратора."
; The install-mode page's own header, which the Ukrainian language file lacks: set over the
; English stand-in that the language file left there.
!pragma warning push
!pragma warning disable 6030
LangString MULTIUSER_TEXT_INSTALLMODE_TITLE ${LANG_UKRAINIAN} "Для кого встановити"
LangString MULTIUSER_TEXT_INSTALLMODE_SUBTITLE ${LANG_UKRAINIAN} "Оберіть, для кого встановити ${PRODUCT}."
; The Ukrainian language files' own texts on the pages we show, set again where they are
; misspelt, lack a comma or name a button by another word than its label.
; The window titles, the folder page's sizes and the uninstall button, which the language files of NSIS 3.08 (Debian 12)
; and 3.11 (Debian 13) word and space otherwise: the same on both.
LangString ^SetupCaption ${LANG_UKRAINIAN} "Встановлення $(^Name)"
LangString ^UninstallCaption ${LANG_UKRAINIAN} "Видалення $(^Name)"
LangString ^SpaceRequired ${LANG_UKRAINIAN} "Необхідно місця: "
LangString ^SpaceAvailable ${LANG_UKRAINIAN} "Доступно місця: "
LangString ^Kilo ${LANG_UKRAINIAN} " К"
LangString ^Mega ${LANG_UKRAINIAN} " М"
LangString ^Giga ${LANG_UKRAINIAN} " Г"
LangString ^UninstallBtn ${LANG_UKRAINIAN} "&Видалити"
LangString ^ClickNext ${LANG_UKRAINIAN} "Натисніть «Далі», щоб продовжити."
LangString ^ClickInstall ${LANG_UKRAINIAN} "Натисніть «Встановити», щоб почати встановлення."
LangString ^ClickUninstall ${LANG_UKRAINIAN} "Натисніть «Видалити», щоб почати видалення."
LangString ^DirText ${LANG_UKRAINIAN} "Програма встановлення встановить $(^NameDA) у цю теку. Щоб встановити програму в іншу теку, натисніть «Огляд...» і виберіть її. $_CLICK"
LangString ^DirSubText ${LANG_UKRAINIAN} "Тека призначення"
LangString ^ComponentsText ${LANG_UKRAINIAN} "Виберіть компоненти, які потрібно встановити. $_CLICK"
LangString ^UninstallingText ${LANG_UKRAINIAN} "$(^NameDA) буде видалено з цієї теки. $_CLICK"
LangString ^Byte ${LANG_UKRAINIAN} "Б"
LangString ^Extract ${LANG_UKRAINIAN} "Розпакування: "
LangString ^ExtractWriteError ${LANG_UKRAINIAN} "Розпакування: помилка запису файлу"
LangString ^ErrorDecompressing ${LANG_UKRAINIAN} "Не вдалося розпакувати дані. Можливо, програму встановлення пошкоджено."
LangString ^RenameOnReboot ${LANG_UKRAINIAN} "Перейменування після перезавантаження: "
LangString ^LogInstall ${LANG_UKRAINIAN} "Записувати в журнал перебіг встановлення"
LangString MUI_TEXT_WELCOME_INFO_TITLE ${LANG_UKRAINIAN} "Вас вітає майстер встановлення $(^NameDA)"
LangString MUI_TEXT_WELCOME_INFO_TEXT ${LANG_UKRAINIAN} "Ця програма встановить $(^NameDA) на ваш комп'ютер.$\r$\n$\r$\nПеред встановленням радимо закрити всі інші програми: тоді програма встановлення зможе оновити системні файли без перезавантаження комп'ютера.$\r$\n$\r$\n$_CLICK"
LangString MUI_TEXT_COMPONENTS_SUBTITLE ${LANG_UKRAINIAN} "Оберіть компоненти програми $(^NameDA), які потрібно встановити."
LangString MUI_TEXT_DIRECTORY_SUBTITLE ${LANG_UKRAINIAN} "Оберіть теку, у яку встановити $(^NameDA)."
LangString MUI_TEXT_ABORT_TITLE ${LANG_UKRAINIAN} "Встановлення перервано"
LangString MUI_TEXT_ABORT_SUBTITLE ${LANG_UKRAINIAN} "Встановлення не завершено."
LangString MUI_TEXT_FINISH_INFO_TEXT ${LANG_UKRAINIAN} "$(^NameDA) встановлено на ваш комп'ютер.$\r$\n$\r$\nНатисніть «Готово», щоб закрити майстра."
LangString MUI_BUTTONTEXT_FINISH ${LANG_UKRAINIAN} "&Готово"
LangString MUI_TEXT_ABORTWARNING ${LANG_UKRAINIAN} "Ви справді бажаєте перервати встановлення $(^Name)?"
LangString MUI_UNTEXT_ABORTWARNING ${LANG_UKRAINIAN} "Ви справді бажаєте перервати видалення $(^Name)?"
!pragma warning pop

Var InstalledVersion
; "1" where a user who is not an administrator chose a copy of his own beside the one for everyone,
; which this install then leaves alone.
Var KeepOther
; The topmost folder this install makes ("" where the install folder exists already).
Var CreatedFolder

Function KeepGivenFolder
  ${If} $GivenFolder != ""
    StrCpy $INSTDIR $GivenFolder
  ${EndIf}
FunctionEnd

Function Refuse
  SetErrorLevel 2
  Quit
FunctionEnd

!macro BEFORE_QUIT
!macroend
!macro un.BEFORE_QUIT
  Call un.RemoveWhenEnded
!macroend
; A running program holds its executable open, so that it can be neither replaced nor removed: it
; is found by opening the executable for writing, before anything changes.
; The copy's folder is $ProgramFolder.
Var ProgramFolder
!macro CLOSE_PROGRAM PREFIX
Function ${PREFIX}CloseProgram
  ${DoWhile} ${FileExists} "$ProgramFolder\${PROGRAM}"
    ClearErrors
    FileOpen $0 "$ProgramFolder\${PROGRAM}" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel 2
      !insertmacro ${PREFIX}BEFORE_QUIT
      Quit
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" IDCANCEL`
      SetErrorLevel 1
      !insertmacro ${PREFIX}BEFORE_QUIT
      Quit
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_PROGRAM ""
!insertmacro CLOSE_PROGRAM un.

; The branding text's label and its shadow, both over the line above the buttons. Emptying the
; handles keeps them hidden: the welcome and last pages show them again when they are left.
!macro HIDE_BRANDING PREFIX
Function ${PREFIX}HideBranding
  ShowWindow $mui.Branding.Text ${SW_HIDE}
  ShowWindow $mui.Branding.Background ${SW_HIDE}
  StrCpy $mui.Branding.Text 0
  StrCpy $mui.Branding.Background 0
FunctionEnd
!macroend
!insertmacro HIDE_BRANDING ""
!insertmacro HIDE_BRANDING un.

; The files the installer puts in $INSTDIR, and its folders, deepest first: a folder that holds
; anything else keeps it.
!macro REMOVE_FILES
  !include "${UNINSTALL_FILES}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
!macroend

; The folders above $INSTDIR up to TOP, where the install made them, each removed once empty.
!macro REMOVE_MADE_FOLDERS TOP
  ${If} ${TOP} != ""
    StrCpy $1 $INSTDIR
    ${Do}
      ${GetParent} $1 $1
      ${If} $1 == ""
        ${Break}
      ${EndIf}
      RMDir $1
      ${If} $1 == ${TOP}
        ${Break}
      ${EndIf}
    ${Loop}
  ${EndIf}
!macroend

; One installed copy: the copy this install replaces in its own mode's entry (where it lies in
; another folder) and the copy of the other mode, each removed by its own uninstaller once this
; one is complete.
Var OldFolder
Var OtherFolder

Function RemoveCopy ; FOLDER on the stack
  Exch $0
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\Uninstall.exe"
    ExecWait '"$0\Uninstall.exe" /S _?=$0'
  ${EndIf}
  Pop $0
FunctionEnd

Section "${PRODUCT}" SecProgram
  SectionIn RO
  ReadRegStr $OldFolder SHCTX "${UNINSTALL_KEY}" InstallLocation
  ${If} $MultiUser.InstallMode == AllUsers
    ReadRegStr $OtherFolder HKCU "${UNINSTALL_KEY}" InstallLocation
    StrCpy $0 "$(CopyForMe)"
  ${ElseIf} $KeepOther == 1
    StrCpy $OtherFolder ""
  ${Else}
    ReadRegStr $OtherFolder HKLM "${UNINSTALL_KEY}" InstallLocation
    StrCpy $0 "$(CopyForEveryone)"
  ${EndIf}
  ${If} $OtherFolder != ""
    ${If} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION "$0" /SD IDYES IDNO`
      SetErrorLevel 1
      Quit
    ${EndIf}
  ${EndIf}
  ; Each copy this install replaces, too, so that none is left half removed.
  ${ForEach} $1 0 2 + 1
    ${Select} $1
    ${Case} 0
      StrCpy $ProgramFolder $INSTDIR
    ${Case} 1
      StrCpy $ProgramFolder $OldFolder
    ${Case} 2
      StrCpy $ProgramFolder $OtherFolder
    ${EndSelect}
    ${If} $ProgramFolder != ""
      Call CloseProgram
    ${EndIf}
  ${Next}
  ; The topmost folder this install makes, which the uninstaller removes again when empty.
  StrCpy $0 $INSTDIR
  StrCpy $CreatedFolder ""
  ${DoUntil} ${FileExists} "$0\*.*"
    StrCpy $CreatedFolder $0
    ${GetParent} $0 $0
    ${If} $0 == ""
      ${Break}
    ${EndIf}
  ${Loop}

  ; A file that cannot be written sets the error flag where the user (or /S) skips it; a full
  ; drive aborts. Either way .onInstFailed takes back what was written, before any entry or
  ; shortcut is made.
  ClearErrors
  SetOutPath $INSTDIR
  File /r "${STAGING}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ${If} ${Errors}
    Abort "$(NotWritten)"
  ${EndIf}
  Push $OldFolder
  Call RemoveCopy
  Push $OtherFolder
  Call RemoveCopy
  ; The desktop shortcut is the components page's choice, made again on each install.
  Delete "$DESKTOP\${PRODUCT}.lnk"
  ; The working folder of a shortcut is the output path at its making.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
                 SW_SHOWNORMAL "" "$(ShortcutDescription)"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\Uninstall.exe"'
  ; Run in place (_?=), the uninstaller's exit code is its own: a script waits for the real result.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
  ; A reinstall into the same folder keeps what the first install made.
  ${If} $CreatedFolder == $INSTDIR
    DeleteRegValue SHCTX "${UNINSTALL_KEY}" CreatedFolder
  ${ElseIf} $CreatedFolder != ""
    WriteRegStr SHCTX "${UNINSTALL_KEY}" CreatedFolder $CreatedFolder
  ${EndIf}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" NoRepair 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section "$(DesktopShortcut)" SecDesktop
  SetOutPath $INSTDIR
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
                 SW_SHOWNORMAL "" "$(ShortcutDescription)"
SectionEnd

; An install that did not put every file in place leaves none of them. Where it was the installed
; copy's folder, that copy is no longer whole: its entry and shortcuts go with it.
Function .onInstFailed
  ; Out of the install folder, which cannot be removed while it is the current one.
  SetOutPath $TEMP
  !insertmacro REMOVE_FILES
  !insertmacro REMOVE_MADE_FOLDERS $CreatedFolder
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 == $INSTDIR
  ${AndIfNot} ${FileExists} "$INSTDIR\${PROGRAM}"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
  SetErrorLevel 2
FunctionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "$(Needs64Bit)" /SD IDOK
    Call Refuse
  ${EndIf}
  ${IfNot} ${AtLeastBuild} ${OLDEST_BUILD}
    MessageBox MB_OK|MB_ICONSTOP "$(NeedsWindows10)" /SD IDOK
    Call Refuse
  ${EndIf}
  ; One installer at a time, in this session: the mutex goes when the process ends.
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "Abiturient.Installer") p .r0 ?e'
  Pop $1
  ${If} $1 == 183 ; ERROR_ALREADY_EXISTS
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(AnotherInstaller)" /SD IDOK
    Call Refuse
  ${EndIf}
  SetRegView 64
  StrCpy $GivenFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/NoDesktopShortcut" $1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SecDesktop}
  ${EndIf}
  ; A reinstall keeps an earlier "no desktop shortcut".
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 != ""
  ${AndIfNot} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
    !insertmacro UnselectSection ${SecDesktop}
  ${EndIf}

  ; The tests' stand-in of a user who is not an administrator, which Wine has none of.
  !ifdef ACCOUNT_TYPE
    StrCpy $MultiUser.Privileges "${ACCOUNT_TYPE}"
  !endif
  ${If} $MultiUser.InstallMode == CurrentUser
  ${AndIf} $MultiUser.Privileges != Admin
    ReadRegStr $OtherFolder HKLM "${UNINSTALL_KEY}" InstallLocation
    ${If} $OtherFolder != ""
      ; Silently, no second copy is made.
      ${If} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(CopyForEveryoneKept)" /SD IDNO IDNO`
        ${If} ${Silent}
          Call Refuse
        ${EndIf}
        SetErrorLevel 1
        Quit
      ${EndIf}
      StrCpy $KeepOther 1
    ${EndIf}
  ${EndIf}

  ; Nothing is removed here: a reinstall overwrites the program's files once the user has
  ; confirmed the install, so a cancelled one leaves the installed program as it was.
  ${If} $KeepOther != 1
    ReadRegStr $InstalledVersion HKLM "${UNINSTALL_KEY}" DisplayVersion
  ${EndIf}
  ${If} $InstalledVersion == ""
    ReadRegStr $InstalledVersion HKCU "${UNINSTALL_KEY}" DisplayVersion
  ${EndIf}
  ${If} $InstalledVersion != ""
    ${VersionCompare} "${VERSION}" $InstalledVersion $0
    ${If} $0 == 0
      ${If} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION "$(SameVersionInstalled)" /SD IDYES IDNO`
        SetErrorLevel 1
        Quit
      ${EndIf}
    ${ElseIf} $0 == 2
      ; Silently, an older version never replaces a newer one.
      ${If} ${Cmd} `MessageBox MB_YESNO|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(NewerVersionInstalled)" /SD IDNO IDNO`
        Call Refuse
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

; Sizes in the pages' language: the installer framework writes their decimal point as a full stop
; whatever the language, where Ukrainian writes a comma. The folder page writes its two sizes anew
; whenever the folder changes, just before it calls .onVerifyInstDir, which puts the comma in; the
; components page writes its one after .onSelChange and after its show function, so there a label
; of ours takes the place of the framework's, which is hidden.
!define SPACE_REQUIRED 1023
!define SPACE_AVAILABLE 1024

Function .onVerifyInstDir
  ${If} $LANGUAGE == ${LANG_UKRAINIAN}
    Push $0
    Push $1
    Push $2
    FindWindow $0 "#32770" "" $HWNDPARENT
    ${ForEach} $1 ${SPACE_REQUIRED} ${SPACE_AVAILABLE} + 1
      GetDlgItem $2 $0 $1
      Push $1
      System::Call 'user32::GetWindowTextW(p r2, w .r1, i ${NSIS_MAX_STRLEN})'
      ${WordReplace} $1 "." "," "+" $1
      SendMessage $2 ${WM_SETTEXT} 0 "STR:$1"
      Pop $1
    ${Next}
    Pop $2
    Pop $1
    Pop $0
  ${EndIf}
FunctionEnd

; The size of the sections chosen, as the framework writes it, with a comma: in $0. Every section
; counts, as the framework counts them.
Function ChosenSize
  StrCpy $0 0
  StrCpy $1 0
  ${Do}
    ClearErrors
    SectionGetFlags $1 $2
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    ${If} ${SectionIsSelected} $1
      SectionGetSize $1 $2
      IntOp $0 $0 + $2
    ${EndIf}
    IntOp $1 $1 + 1
  ${Loop}
  ; Kilobytes below a megabyte, megabytes below a gigabyte, one decimal, rounded half up as the
  ; framework rounds them on the folder page.
  ${If} $0 < 1024
    StrCpy $0 "$0,0$(^Kilo)$(^Byte)"
  ${Else}
    StrCpy $1 10
    StrCpy $2 "$(^Mega)"
    ${If} $0 >= 1048576
      StrCpy $1 20
      StrCpy $2 "$(^Giga)"
    ${EndIf}
    IntOp $3 1 << $1
    IntOp $3 $3 / 20
    IntOp $0 $0 + $3
    IntOp $3 $0 * 10
    IntOp $3 $3 >> $1
    IntOp $3 $3 % 10
    IntOp $0 $0 >> $1
    StrCpy $0 "$0,$3$2$(^Byte)"
  ${EndIf}
FunctionEnd

Var SizeLabel
Function ComponentsShown
  ${If} $LANGUAGE == ${LANG_UKRAINIAN}
    Call ChosenSize
    StrCpy $0 "$(^SpaceRequired)$0"
    ; Our label where the framework's lies, in its font.
    System::Call '*(i, i, i, i) p .r1'
    System::Call 'user32::GetWindowRect(p $mui.ComponentsPage.SpaceRequired, p r1)'
    System::Call 'user32::MapWindowPoints(p 0, p $mui.ComponentsPage, p r1, i 2)'
    System::Call '*$1(i .r2, i .r3, i .r4, i .r5)'
    System::Free $1
    IntOp $4 $4 - $2
    IntOp $5 $5 - $3
    System::Call 'user32::CreateWindowExW(i 0, w "STATIC", w r0, i ${WS_CHILD}|${WS_VISIBLE}, i r2, i r3, i r4, i r5, p $mui.ComponentsPage, p 0, p 0, p 0) p .s'
    Pop $SizeLabel
    SendMessage $mui.ComponentsPage.SpaceRequired ${WM_GETFONT} 0 0 $2
    SendMessage $SizeLabel ${WM_SETFONT} $2 1
    ShowWindow $mui.ComponentsPage.SpaceRequired ${SW_HIDE}
  ${EndIf}
FunctionEnd

Function .onSelChange
  ${If} $SizeLabel != ""
    Call ChosenSize
    SendMessage $SizeLabel ${WM_SETTEXT} 0 "STR:$(^SpaceRequired)$0"
  ${EndIf}
FunctionEnd

Function StartProgram
  SetOutPath $INSTDIR
  Exec '"$INSTDIR\${PROGRAM}"'
FunctionEnd

Function un.onInit
  SetRegView 64
  ; Installed for everyone where the machine's entry names this folder, else for this user.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; A running program cannot delete its own file, nor the folder that holds it. The uninstaller run
; in place (_?=) leaves its own file and the folders above it; the one run from the copy it makes
; of itself leaves that copy in a folder of %TEMP%. Once it has ended, a hidden batch file removes
; what it left: the uninstaller's file, then the folders of $UnLeft (each quoted), then itself.
; The paths reach it as arguments, so that they need no code page; it gives up after 20,000 tries.
Var UnLeft
Var UnCleaning
Function un.RemoveWhenEnded
  ${If} $UnCleaning != ""
    Return
  ${EndIf}
  StrCpy $UnCleaning 1
  ${If} $EXEDIR == $INSTDIR
    ${If} $UnLeft == ""
      Return
    ${EndIf}
  ${Else}
    StrCpy $UnLeft '"$EXEDIR"'
  ${EndIf}
  GetTempFileName $0
  Rename $0 $0.cmd
  FileOpen $1 $0.cmd w
  FileWrite $1 '@echo off$\r$\nset n=0$\r$\n:wait$\r$\ndel /f /q %1 2>nul$\r$\nif not exist %1 goto removed$\r$\n'
  FileWrite $1 'set /a n+=1$\r$\nif %n% lss 20000 goto wait$\r$\n:removed$\r$\nshift$\r$\nif "%~1"=="" goto end$\r$\n'
  FileWrite $1 'rmdir %1 2>nul$\r$\ngoto removed$\r$\n:end$\r$\ndel /f /q "%~f0"$\r$\n'
  FileClose $1
  SetOutPath $TEMP
  ExecShell "" "$SYSDIR\cmd.exe" '/d /c ""$0.cmd" "$EXEPATH" $UnLeft"' SW_HIDE
FunctionEnd

Function un.onGUIEnd
  Call un.RemoveWhenEnded
FunctionEnd

Section Uninstall
  StrCpy $ProgramFolder $INSTDIR
  Call un.CloseProgram
  !insertmacro REMOVE_FILES
  ; The entry, and with it the shortcuts and the folders the install made, are this copy's only
  ; where the entry names its folder.
  ReadRegStr $2 SHCTX "${UNINSTALL_KEY}" InstallLocation
  StrCpy $0 ""
  ${If} $2 == $INSTDIR
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" CreatedFolder
  ${EndIf}
  !insertmacro REMOVE_MADE_FOLDERS $0
  ${If} $2 == $INSTDIR
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
  ${If} $EXEDIR == $INSTDIR
    StrCpy $UnLeft '"$INSTDIR"'
    ${If} $0 != ""
      StrCpy $1 $INSTDIR
      ${Do}
        ${GetParent} $1 $1
        ${If} $1 == ""
          ${Break}
        ${EndIf}
        StrCpy $UnLeft '$UnLeft "$1"'
        ${If} $1 == $0
          ${Break}
        ${EndIf}
      ${Loop}
    ${EndIf}
  ${EndIf}
  ${If} ${Silent}
    Call un.RemoveWhenEnded
  ${EndIf}
SectionEnd
