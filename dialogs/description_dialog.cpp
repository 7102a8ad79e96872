// The description dialog: the text of the program or of a theme plug-in in
// one read-only field that fills the dialog; taps in the text select
// nothing, Up and Down scroll it, Enter, OK and Cancel close it. It runs
// modeless over the preferences sheet with the OK bar.
#include "dialogs/description_dialog.h"

#include "dialogs/dialog_lines.h"
#include "dialogs/seam_shell_windows.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/text.h"
#include "resources/program_resources.h"

namespace {

// Shows a text about one entry in a read-only field and returns when the dialog is closed. The
// entry number travels as the creation parameter to MsgInitDialog, where DescribeEntry supplies
// name and text. The field's procedure is replaced to catch pen and keys, while the dialog handles
// the same keys if they arrive there instead. Enter and the closing commands go through
// CloseDescriptionDialog, which gives the field its own procedure back before destroying the
// window.
constexpr uint32_t kDescriptionTitleText = 2038;

struct DescriptionDialogState {
  WindowHandle Window = kNoWindow;
  WindowProcedure TextProc = nullptr;
};
DescriptionDialogState Description;

void CloseDescriptionDialog(WindowHandle dialog) {
  WindowHandle field = GetDialogItem(dialog, kDescriptionText);
  if (Description.TextProc && field != kNoWindow) SetWindowProcedure(field, Description.TextProc);
  // Cleared so that a second call does not restore the procedure again.
  Description.TextProc = nullptr;
  DestroyWindowRecord(dialog);
}

intptr_t DescriptionTextProc(WindowHandle field, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Swallowing the pen messages keeps the field from starting a selection.
  if (message == MsgPenDown || message == MsgPenMove || message == MsgPenUp) return 0;
  // Asking for the arrows brings Up and Down to this field; otherwise the dialog would use them to
  // move the focus.
  if (message == MsgDialogCode) return DialogIsDefaultButton | DialogWantsArrows;
  if (message == MsgKeyDown && wParam == KeyEnter) {
    CloseDescriptionDialog(GetParentWindow(field));
    return 0;
  }
  if (message == MsgKeyDown && (wParam == KeyUp || wParam == KeyDown)) {
    // The last argument is the number of lines: -1 scrolls one up, 1 one down.
    SendWindowMessage(field, EditScrollLines, 0, wParam == KeyUp ? -1 : 1);
    return 0;
  }
  return CallWindowProcedure(Description.TextProc, field, message, wParam, lParam);
}

void InitDescriptionDialog(WindowHandle dialog, int entry) {
  Description.Window = dialog;
  DescriptionText d = DescribeEntry(entry);
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  SetDialogItemText(dialog, kDescriptionText, d.Text);
  // An empty selection at position 0 leaves no text highlighted.
  SendDialogItemMessage(dialog, kDescriptionText, EditSetSelection, 0, 0);
  char16_t format[kUiTextCap];
  char16_t title[kUiTextCap];
  LoadUiString(kDescriptionTitleText, format);
  // The language text is a format into which the entry's name is inserted.
  FormatText(title, TextView(format), d.Name);
  SetWindowTextValue(dialog, TextView(title));
  Description.TextProc = SetWindowProcedure(GetDialogItem(dialog, kDescriptionText), DescriptionTextProc);
}

}  // namespace

intptr_t DescriptionDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitDescriptionDialog(dialog, static_cast<int>(lParam));
      return 0;
    case MsgSize:
      // The low half of lParam is the new client width and the high half the height, so the field
      // always fills the dialog.
      MoveWindowRecord(GetDialogItem(dialog, kDescriptionText), 0, 0, static_cast<int>(LowHalf(static_cast<uintptr_t>(lParam))),
                       static_cast<int>(HighHalf(static_cast<uintptr_t>(lParam))));
      return 0;
    case MsgKeyDown:
      if (wParam == KeyEnter) CloseDescriptionDialog(dialog);
      if (wParam == KeyUp || wParam == KeyDown) {
        SendDialogItemMessage(dialog, kDescriptionText, EditScrollLines, 0, wParam == KeyUp ? -1 : 1);
      }
      return 1;
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      if (id == IDOK || id == IDCANCEL) {
        CloseDescriptionDialog(dialog);
        return 1;
      }
      return 0;
    }
    case MsgSystemCommand:
      // Any system command closes the dialog, whatever its code.
      CloseDescriptionDialog(dialog);
      return 1;
    case MsgDestroy:
      Description.Window = kNoWindow;
      return 0;
    default:
      return 0;
  }
}

WindowHandle OpenDescriptionDialog(WindowHandle parent, int entry) {
  // The bar changes before the dialog is made; ShowDescriptionDialog sets the OK and Cancel bar at
  // its end, even if creation failed.
  ShowDialogMenuBar(DialogBarOk);
  WindowHandle dialog =
      CreateDialogFromModule(ProgramResources(), kDescriptionTemplate, parent, DescriptionDialogProc, entry);
  if (dialog != kNoWindow) SetCurrentDialog(dialog);
  return dialog;
}

void ShowDescriptionDialog(WindowHandle parent, int entry) {
  const WindowHandle before = GetCurrentDialog();
  WindowHandle dialog = OpenDescriptionDialog(parent, entry);
  PumpWhileOpen(dialog);
  // Covers a message loop that ended while the window was still alive.
  if (dialog != kNoWindow && IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  SetCurrentDialog(before);
  ShowDialogMenuBar(DialogBarOkCancel);
}
