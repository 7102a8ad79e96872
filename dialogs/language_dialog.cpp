// The language dialog: modeless over the main window with the OK and Cancel
// bar; OK stores the chosen language, Enter in the list closes without it,
// and a changed code is announced once the dialog is gone.
#include "dialogs/language_dialog.h"

#include "dialogs/dialog_lines.h"
#include "dialogs/seam_shell.h"
#include "dialogs/seam_shell_windows.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/text.h"
#include "storage/seam_shell.h"

namespace {

// Runs the language dialog from opening to clean-up. ShowLanguageDialog notes the current dialog
// and language code, opens the window, pumps messages until it is gone, and then restores the
// shell's state. The Languages record holds the list's choices, the heading font and the list's
// former window procedure; it is filled on MsgInitDialog, and the font and procedure are given
// back on MsgDestroy.
constexpr uint32_t kLanguageChangedText = 3011;
constexpr int kLanguageChangedCap = 1001;

struct LanguageDialogState {
  WindowHandle Window = kNoWindow;
  Font* Bold = nullptr;
  WindowProcedure ListProc = nullptr;
  std::vector<LanguageChoice> Choices;
};
LanguageDialogState Languages;

void FillLanguageList(WindowHandle dialog) {
  WindowHandle list = GetDialogItem(dialog, LanguageList);
  Languages.Choices = FindInstalledLanguages();
  // The list's selected index is later used as an index into Choices, so both must keep the same
  // order.
  for (const LanguageChoice& c : Languages.Choices) ListAdd(list, c.Name);
  const int current = FindCurrentLanguageChoice(Languages.Choices);
  // When the stored language is not installed, nothing is selected, and OK then leaves the setting
  // alone.
  if (current >= 0) ListSelect(list, current);
}

// Enter in the list closes the dialog without taking the selection.
intptr_t LanguageListKeyProc(WindowHandle list, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == MsgKeyDown && wParam == KeyEnter) {
    // The list goes away with its parent, so the key must not be passed on to the former procedure
    // afterwards.
    DestroyWindowRecord(GetParentWindow(list));
    return 0;
  }
  return CallWindowProcedure(Languages.ListProc, list, message, wParam, lParam);
}

void InitLanguageDialog(WindowHandle dialog) {
  Languages.Window = dialog;
  FillLanguageList(dialog);
  Languages.Bold = CreateBoldDialogFont();
  SendDialogItemMessage(dialog, LanguageHeading, CtlSetFont, 1, reinterpret_cast<intptr_t>(Languages.Bold));
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  SetHelpTopic(u"dlglanguage");
  // The former procedure must be kept: LanguageListKeyProc hands it every message except Enter
  // going down.
  Languages.ListProc = SetWindowProcedure(GetDialogItem(dialog, LanguageList), LanguageListKeyProc);
}

void DestroyLanguageDialog(WindowHandle dialog) {
  // The heading lets go of the bold font before the font is deleted.
  SendDialogItemMessage(dialog, LanguageHeading, CtlSetFont, 0, 0);
  DeleteFont(Languages.Bold);
  Languages.Bold = nullptr;
  // The list gets its own procedure back before the stored pointer is cleared, since
  // LanguageListKeyProc calls through that pointer.
  if (Languages.ListProc) SetWindowProcedure(GetDialogItem(dialog, LanguageList), Languages.ListProc);
  Languages.ListProc = nullptr;
  Languages.Window = kNoWindow;
}

}  // namespace

intptr_t LanguageDlgProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitLanguageDialog(dialog);
      return 1;
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      if (id == IDOK) {
        // The selection has to be read before the dialog is destroyed, as the list is destroyed
        // with it.
        ApplyLanguageChoice(Languages.Choices, static_cast<int>(ListSelection(GetDialogItem(dialog, LanguageList))));
        DestroyWindowRecord(dialog);
        return 1;
      }
      if (id == IDCANCEL) {
        DestroyWindowRecord(dialog);
        return 1;
      }
      return 0;
    }
    case MsgControlColour:
      ColourHeading(dialog, LanguageHeading, wParam, lParam);
      return 0;
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    case MsgPaint:
      PaintDialogTopLine(dialog, 1);
      return 1;
    case MsgDestroy:
      DestroyLanguageDialog(dialog);
      return 0;
    default:
      return 0;
  }
}

WindowHandle OpenLanguageDialog() {
  ShowDialogMenuBar(DialogBarOkCancel);
  WindowHandle dialog = CreateDialogFromModule(LanguageModule, kLanguageTemplate,
                                               static_cast<WindowHandle>(GetMainWindowHandle()), LanguageDlgProc);
  if (dialog != kNoWindow) {
    SetGameDialogWindow(GameDialogLanguage, dialog);
    SetCurrentDialog(dialog);
    SetHelpTargetWindow(dialog);
  }
  return dialog;
}

void CloseLanguageDialog(WindowHandle before, std::u16string_view languageBefore) {
  // This undoes OpenLanguageDialog and runs even when no dialog could be made, because the menu
  // bar was changed before the attempt.
  ShowDialogMenuBar(DialogBarMain);
  SetHelpTargetWindow(kNoWindow);
  SetCurrentDialog(before);
  SetGameDialogWindow(GameDialogLanguage, kNoWindow);
  // Case is ignored, so choosing English when "eng" was stored writes "ENG" but announces no
  // change.
  if (!TextEqualNoCase(TextView(Settings.LastLang), languageBefore)) {
    char16_t text[kLanguageChangedCap];
    LoadUiString(kLanguageChangedText, text);
    ShowSystemMessageBox(GetMainWindowHandle(), TextView(text), u"Zanquil", SystemMessageOk);
  }
}

void ShowLanguageDialog() {
  const WindowHandle before = GetCurrentDialog();
  char16_t languageBefore[kLastLangCap];
  // A copy is needed because OK overwrites Settings.LastLang while the dialog is open.
  TextCopy(languageBefore, TextView(Settings.LastLang));
  WindowHandle dialog = OpenLanguageDialog();
  PumpWhileOpen(dialog);
  // A stop request ends the pumping with the dialog still open; destroying it here lets MsgDestroy
  // release the font before the shell's state is restored.
  if (dialog != kNoWindow && IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  CloseLanguageDialog(before, TextView(languageBefore));
}
