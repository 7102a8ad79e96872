// The hardware-buttons dialog: four lists of the 18 game actions, read from
// and written to Settings.AppButtons. It runs modeless over the preferences
// page that opens it.
#include "dialogs/buttons_dialog.h"

#include "dialogs/dialog_helpers.h"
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

namespace {

// Lets the user assign an action to each hardware button and keeps the single open dialog's state
// in one shared record. Opening fills the lists from Settings.AppButtons, hides the input panel
// and puts a key procedure in front of each list. OK writes the selections back, and both OK and
// Cancel destroy the window. MsgDestroy then undoes what the opening set up, so every way of
// closing ends in the same cleanup.
struct ButtonsDialogState {
  WindowHandle Window = kNoWindow;
  Font* Bold = nullptr;
  WindowProcedure ListProc = nullptr;
  int SipWasShown = 0;
};
ButtonsDialogState Buttons;

WindowHandle ButtonList(WindowHandle dialog, int i) { return GetDialogItem(dialog, ButtonsFirstList + i); }

// Adds the default-button flag to the list's own answer and turns Enter into the dialog's IDOK
// command; everything else goes on to the list's own procedure.
intptr_t ButtonsComboKeyProc(WindowHandle list, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == MsgDialogCode) {
    return DialogIsDefaultButton | CallWindowProcedure(Buttons.ListProc, list, message, wParam, lParam);
  }
  if (message == MsgKeyDown && wParam == KeyEnter) {
    SendWindowMessage(GetParentWindow(list), MsgCommand, MakeParam(IDOK, 0), 0);
    return 0;
  }
  return CallWindowProcedure(Buttons.ListProc, list, message, wParam, lParam);
}

void InitButtonsDialog(WindowHandle dialog) {
  Buttons.Window = dialog;
  Buttons.Bold = CreateBoldDialogFont();
  SendDialogItemMessage(dialog, ButtonsHeading, CtlSetFont, 1, reinterpret_cast<intptr_t>(Buttons.Bold));
  char16_t name[kUiTextCap];
  for (int i = 0; i < kHardwareButtonCount; ++i) {
    WindowHandle list = ButtonList(dialog, i);
    for (int a = 0; a < kButtonActionCount; ++a) ListAdd(list, TextView(LoadUiString(kButtonActionText + a, name)));
    // The stored code goes through ButtonActionItem, so a stored 25 selects item 0 instead of an
    // item that does not exist.
    ListSelect(list, ButtonActionItem(Settings.AppButtons[i]));
  }
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  // The panel's state must be read before the next line hides it; activation and cleanup both rely
  // on this value.
  Buttons.SipWasShown = IsSipShown();
  SetInputPanelShown(false);
  InvalidateWindowRect(dialog, nullptr, true);
  SetHelpTopic(u"dlgbuttons");
  for (int i = 0; i < kHardwareButtonCount; ++i) {
    WindowProcedure own = SetWindowProcedure(ButtonList(dialog, i), ButtonsComboKeyProc);
    // One saved procedure serves all four lists. The test keeps our own procedure from being saved
    // as the list's, which would make it call itself without end.
    if (own != ButtonsComboKeyProc) Buttons.ListProc = own;
  }
}

void DestroyButtonsDialog(WindowHandle dialog) {
  // The heading lets go of the bold font before the font is deleted.
  SendDialogItemMessage(dialog, ButtonsHeading, CtlSetFont, 0, 0);
  DeleteFont(Buttons.Bold);
  Buttons.Bold = nullptr;
  if (!Buttons.SipWasShown) SetInputPanelShown(false);
  // The lists get their own procedure back before ListProc is cleared, because ButtonsComboKeyProc
  // calls through it.
  if (Buttons.ListProc) {
    for (int i = 0; i < kHardwareButtonCount; ++i) SetWindowProcedure(ButtonList(dialog, i), Buttons.ListProc);
  }
  Buttons.ListProc = nullptr;
  Buttons.Window = kNoWindow;
}

}  // namespace

intptr_t ButtonsDlgProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitButtonsDialog(dialog);
      return 1;
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      if (id == IDOK) {
        for (int i = 0; i < kHardwareButtonCount; ++i) {
          const intptr_t item = ListSelection(ButtonList(dialog, i));
          // A list without a selection gives a negative item, which is stored as action 0.
          Settings.AppButtons[i] = item >= 0 && item < kButtonActionCount ? static_cast<int32_t>(item) : 0;
        }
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
      ColourHeading(dialog, ButtonsHeading, wParam, lParam);
      return 0;
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    case MsgActivate:
      // A nonzero wParam means the dialog is becoming active; the panel then returns to the state
      // it had before the dialog opened.
      if (wParam != 0) SetInputPanelShown(Buttons.SipWasShown != 0);
      return 0;
    case MsgPaint:
      PaintDialogTopLine(dialog, 4);
      return 1;
    case MsgDestroy:
      DestroyButtonsDialog(dialog);
      return 0;
    default:
      return 0;
  }
}

WindowHandle OpenButtonsDialog(WindowHandle parent) {
  WindowHandle dialog = CreateDialogFromModule(LanguageModule, kButtonsTemplate, parent, ButtonsDlgProc);
  if (dialog != kNoWindow) {
    SetCurrentDialog(dialog);
    SetHelpTargetWindow(dialog);
  }
  return dialog;
}

void ShowButtonsDialog(WindowHandle parent) {
  // One at a time: a second tap on the page's button may come before the
  // first has opened the dialog.
  if (Buttons.Window != kNoWindow && IsWindowAlive(Buttons.Window)) return;
  // The current dialog is remembered because OpenButtonsDialog replaces it; it becomes both
  // current dialog and help target again at the end.
  const WindowHandle before = GetCurrentDialog();
  WindowHandle dialog = OpenButtonsDialog(parent);
  PumpWhileOpen(dialog);
  // The message loop may end with the window still there, so it is destroyed here, which also runs
  // the MsgDestroy cleanup.
  if (dialog != kNoWindow && IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  SetHelpTargetWindow(before);
  SetCurrentDialog(before);
}

int ButtonActionItem(int32_t code) { return code >= 0 && code < kButtonActionCount ? code : 0; }
