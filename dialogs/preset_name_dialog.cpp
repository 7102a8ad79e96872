// The preset name dialog (dialogs/preset_name_dialog.h). It runs in the
// platform's modal loop, so the sheet under it takes no input meanwhile.
#include "dialogs/preset_name_dialog.h"

#include "dialogs/dialog_lines.h"
#include "dialogs/seam_shell.h"
#include "dialogs/seam_shell_windows.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "storage/presets.h"
#include "storage/seam_shell.h"

namespace {

// Asks for a preset name, either for a new preset or for a rename, and reports whether an
// acceptable one was entered. ShowPresetNameDialog takes the starting name from PresetNameInput
// and runs the dialog modally. Enter in the field and the OK command both end in Accept, which
// writes the typed text back to PresetNameInput and validates it against the preset table. All
// state sits in the single NameDialog record, so only one such dialog can run at a time. Callers
// must go by the returned value, since PresetNameInput is overwritten even by a name that is
// refused.
constexpr uint32_t kSaveTitle = 334, kSavePrompt = 335, kRenameTitle = 336, kRenamePrompt = 337;
constexpr uint32_t kEmptyName = 338, kNameTaken = 339;
constexpr size_t kCaptionCap = 51;
constexpr intptr_t kWantsAllKeys = 0x10;

struct NameDialogState {
  char16_t InitialName[kPresetNameTyped] = {};
  // Becomes 1 only in Accept, after validation; cancelling or keeping the old name leaves it 0.
  int Result = 0;
  WindowHandle Window = kNoWindow;
  Font* HeadingFont = nullptr;
  // The field's own procedure, which PresetNameEditProc forwards to and MsgDestroy puts back.
  WindowProcedure FieldProcedure = nullptr;
  int SipShownBefore = 0;
  // Keeps the player's choice of panel while another window is active.
  int SipShownAtDeactivate = 0;
};
NameDialogState NameDialog;

void Accept(WindowHandle dialog) {
  char16_t name[kPresetNameKept + 1] = {};
  // The buffer limits the name to kPresetNameKept characters plus the terminator, separately from
  // the typing limit set in InitDialog.
  GetDialogItemText(dialog, PresetNameField, name, kPresetNameKept + 1);
  TextCopy(PresetNameInput, TextView(name));
  // The same name again: nothing to do. An empty name is never taken for
  // "unchanged": a new preset needs a name, and is told so.
  if (PresetNameInput[0] != 0 && TextEqualNoCase(TextView(PresetNameInput), TextView(NameDialog.InitialName))) {
    // Result stays 0 as after Cancel, so the caller changes nothing. Case is ignored: typing
    // "club" over "Club" also ends here.
    EndModalDialog(dialog, 0);
    return;
  }
  if (!ValidatePresetName(dialog, PresetNameInput)) {
    // The dialog stays open after a refused name, ready for another try.
    SetFocusWindow(GetDialogItem(dialog, PresetNameField));
    return;
  }
  // ShowPresetNameDialog returns this field and ignores the value passed to EndModalDialog.
  NameDialog.Result = 1;
  EndModalDialog(dialog, 1);
}

void InitDialog(WindowHandle dialog, int mode) {
  NameDialog.Result = 0;
  NameDialog.Window = dialog;
  SetCurrentDialog(dialog);
  SetHelpTargetWindow(dialog);
  SendDialogItemMessage(dialog, PresetNameField, EditLimitText, kPresetNameTyped, 0);
  char16_t text[kUiTextCap];
  const bool rename = mode != PresetNameSaveNew;
  SetHelpTopic(rename ? u"dlgrenamepreset" : u"dlgsavepreset");
  LoadUiString(rename ? kRenameTitle : kSaveTitle, text);
  SetWindowTextValue(dialog, TextView(text));
  LoadUiString(rename ? kRenamePrompt : kSavePrompt, text);
  SetDialogItemText(dialog, PresetNamePrompt, TextView(text));
  if (rename) SetDialogItemText(dialog, PresetNameField, TextView(NameDialog.InitialName));
  NameDialog.HeadingFont = CreateBoldDialogFont();
  SendDialogItemMessage(dialog, PresetNameHeading, CtlSetFont, 0, RecordParam(NameDialog.HeadingFont));
  LoadUiString(kSaveTitle, text);
  SetDialogItemText(dialog, PresetNameHeading, TextView(text));
  // Has to be read before the next line shows the panel, otherwise the earlier state would be
  // lost.
  NameDialog.SipShownBefore = IsInputPanelShown() ? 1 : 0;
  SetInputPanelShown(true);
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  WindowHandle field = GetDialogItem(dialog, PresetNameField);
  // Replaces the field's procedure so that Enter can be caught there, and keeps the old one for
  // all other messages.
  NameDialog.FieldProcedure = SetWindowProcedure(field, PresetNameEditProc);
}

}  // namespace

int ValidatePresetName(WindowHandle dialog, const char16_t* name) {
  char16_t caption[kCaptionCap] = {};
  // The message boxes borrow the dialog's current title, so they match saving or renaming without
  // knowing the mode.
  GetWindowTextValue(dialog, caption, kCaptionCap);
  char16_t text[kUiTextCap * 2];
  // A null name is refused in the same way as an empty one.
  if (!name || name[0] == 0) {
    LoadUiString(kEmptyName, text);
    ShowSystemMessageBox(dialog, TextView(text), TextView(caption), MbIconStop);
    return 0;
  }
  for (const PresetRecord& record : PresetTable) {
    // The comparison ignores case, so "CLUB" is refused when "Club" exists. The record being
    // renamed is in the table too; its unchanged name never gets this far because Accept handles
    // it first.
    if (!TextEqualNoCase(TextView(name), TextView(record.Name))) continue;
    char16_t format[kUiTextCap];
    LoadUiString(kNameTaken, format);
    FormatText(text, TextView(format), TextView(name));
    ShowSystemMessageBox(dialog, TextView(text), TextView(caption), MbIconStop);
    return 0;
  }
  return 1;
}

intptr_t PresetNameEditProc(WindowHandle field, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == MsgKeyDown && wParam == KeyEnter) {
    // Not passed on to the field's own procedure, so Enter only accepts the name.
    Accept(DialogOfControl(field));
    return 0;
  }
  // Without this claim on all keys, the dialog's own keyboard handling would take Enter before the
  // field sees it.
  if (message == MsgDialogCode) return kWantsAllKeys;
  return CallWindowProcedure(NameDialog.FieldProcedure, field, message, wParam, lParam);
}

intptr_t PresetNameDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitDialog(dialog, static_cast<int>(lParam));
      return 1;
    case MsgPaint:
      PaintDialogTopLine(dialog, 4);
      return 1;
    case MsgControlColour:
      ColourHeading(dialog, PresetNameHeading, wParam, lParam);
      return 0;
    case MsgActivate:
      // Returning to the dialog restores the input panel as it was when the dialog lost
      // activation, so a panel the player had hidden stays hidden.
      if (wParam) SetInputPanelShown(NameDialog.SipShownAtDeactivate != 0);
      else NameDialog.SipShownAtDeactivate = IsInputPanelShown() ? 1 : 0;
      return 0;
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    case MsgCommand:
      if (LowHalf(wParam) == IDOK) {
        Accept(dialog);
        return 1;
      }
      if (LowHalf(wParam) == IDCANCEL) {
        EndModalDialog(dialog, 0);
        return 1;
      }
      return 0;
    case MsgDestroy: {
      if (NameDialog.HeadingFont) {
        // The heading lets go of the font before it is deleted, so the control never holds a
        // deleted one.
        SendDialogItemMessage(dialog, PresetNameHeading, CtlSetFont, 0, 0);
        DeleteFont(NameDialog.HeadingFont);
      }
      NameDialog.HeadingFont = nullptr;
      // Hides the panel only if it was hidden before the dialog opened; a panel already in use
      // stays up.
      if (!NameDialog.SipShownBefore) SetInputPanelShown(false);
      WindowHandle field = GetDialogItem(dialog, PresetNameField);
      // The field gets its own procedure back before FieldProcedure is cleared, because
      // PresetNameEditProc would otherwise forward later messages to a null procedure.
      if (NameDialog.FieldProcedure && field != kNoWindow) SetWindowProcedure(field, NameDialog.FieldProcedure);
      NameDialog.FieldProcedure = nullptr;
      NameDialog.Window = kNoWindow;
      return 0;
    }
    default:
      return 0;
  }
}

int ShowPresetNameDialog(WindowHandle parent, int mode) {
  // Starts each run from a clean record; the caller must have set PresetNameInput beforehand, to
  // the old name for a rename or to empty for a new preset.
  NameDialog = NameDialogState();
  TextCopy(NameDialog.InitialName, TextView(PresetNameInput));
  // The dialog is in front while it runs: the menu bar's OK and Cancel and
  // help reach it.
  const WindowHandle front = GetCurrentDialog();
  // Returns only when the dialog has ended. The mode reaches InitDialog as lParam of
  // MsgInitDialog.
  RunModalDialog(LanguageModule, kPresetNameTemplate, parent, PresetNameDialogProc, mode);
  // Undoes what InitDialog changed: the dialog that was in front before and the parent's help
  // target take over again.
  SetCurrentDialog(front);
  SetHelpTargetWindow(parent);
  return NameDialog.Result;
}
