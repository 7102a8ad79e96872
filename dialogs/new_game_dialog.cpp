// The new-game dialog: runs modeless over the main window with the OK and
// Cancel bar; OK (or Enter in either list) applies the chosen preset, takes
// the name and starts the game once the dialog is gone.
#include "dialogs/new_game_dialog.h"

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
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/text.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"
#include "view/compass.h"

namespace {

// Opens a modeless dialog over the main window, pumps messages until it is gone, and then starts a
// game if the player accepted. Opening, message handling and closing share one static state
// record, so the code serves a single dialog at a time. The fill steps load names and presets into
// the combos, and a selection change merely notes the row; rules and name change on OK or Enter.
// Accepting applies the preset first and takes the name second, so a refused preset leaves the
// dialog open and the name untouched.
constexpr int kComboEditId = 1001;  // the edit field inside a drop-down combo box

// Window is kNoWindow while no dialog is up, which turns a stray accept into a no-op. SelectedItem
// serves both as the combo's row and as an index into Presets.Items, with -1 for none. The two
// procedures are the controls' own, null until they have been replaced.
struct NewGameDialogState {
  WindowHandle Window = kNoWindow;
  int StartRequested = 0;
  int SelectedItem = -1;
  int NotStored = 0;
  Font* Bold = nullptr;
  WindowProcedure PresetListProc = nullptr;
  WindowProcedure NameEditProc = nullptr;
  int SipShown = 0;
  PresetChoiceList Presets;
};
NewGameDialogState NewGame;

// The edit field is a child of the combo, not of the dialog, so it takes two lookups.
WindowHandle NameEdit(WindowHandle dialog) { return FindChildById(GetDialogItem(dialog, NewGameNameCombo), kComboEditId); }

void FillPresetCombo(WindowHandle dialog) {
  WindowHandle list = GetDialogItem(dialog, NewGamePresetList);
  NewGame.Presets = ReadPresetChoices();
  NewGame.NotStored = NewGame.Presets.NotStored;
  // Rows are added in the order of the vector, because the row read back from the combo later
  // indexes Presets.Items.
  for (const PresetChoice& c : NewGame.Presets.Items) {
    intptr_t at = ListAdd(list, TextView(c.Name));
    if (at >= 0) SetListItemData(list, at, c.Preset);
  }
  NewGame.SelectedItem = NewGame.Presets.Selected;
  ListSelect(list, NewGame.SelectedItem);
}

void FillPlayerNameCombo(WindowHandle dialog) {
  WindowHandle combo = GetDialogItem(dialog, NewGameNameCombo);
  int selected = -1;
  for (const std::u16string& name : PlayerNameChoices(TextView(Settings.Player0Name), &selected)) ListAdd(combo, name);
  ListSelect(combo, selected);
}

// The note that a preset replaces the player's own rules.
void ShowNotStoredNote(WindowHandle dialog) {
  // With NotStored set, the last item stands for the player's own rules. With eight presets and
  // that entry, last is 8: row 3 shows the note, row 8 hides it.
  const int last = static_cast<int>(NewGame.Presets.Items.size()) - 1;
  ShowWindowRecord(GetDialogItem(dialog, NewGameNotStoredNote),
                   NewGame.NotStored && NewGame.SelectedItem >= 0 && NewGame.SelectedItem != last);
}

// Takes the typed name (at most twelve characters) and closes the dialog
// with the start requested.
void TakeNameAndClose(WindowHandle dialog) {
  char16_t name[kPlayerNameChars + 1] = {};
  GetDialogItemText(dialog, NewGameNameCombo, name, kPlayerNameChars + 1);
  // An empty field keeps the name; a new one is stored with the settings so
  // that the next start offers it again.
  if (name[0] != 0 && !TextEqual(TextView(name), TextView(Settings.Player0Name))) {
    // The comparison above is exact, so "Anna" typed over "anna" counts as new. The name is saved
    // here because ApplyPresetChoice saves nothing when the chosen preset is already the current
    // one.
    TextCopy(Settings.Player0Name, TextView(name));
    SaveSettings(1);
  }
  // The window's teardown leaves this flag alone, and CloseNewGameDialog reads it afterwards.
  // Cancel destroys the window without setting it, so no game starts.
  NewGame.StartRequested = 1;
  DestroyWindowRecord(dialog);
}

// Enter in the preset list or the name field accepts the dialog.
intptr_t EnterKeyProc(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam,
                      WindowProcedure own) {
  if (message == MsgKeyDown && wParam == KeyEnter) {
    // Accepting can destroy the very control that got the key, so the message is not passed on to
    // its own procedure.
    AcceptNewGameDialog();
    return 0;
  }
  // Without this bit the dialog's keyboard handling would keep Enter for itself and the branch
  // above would not see it. The control's own answer is kept and the bit added.
  if (message == MsgDialogCode && wParam == KeyEnter) return DialogWantsEnter | CallWindowProcedure(own, control, message, wParam, lParam);
  return CallWindowProcedure(own, control, message, wParam, lParam);
}
intptr_t PresetComboKeyProc(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return EnterKeyProc(control, message, wParam, lParam, NewGame.PresetListProc);
}
intptr_t NameEditKeyProc(WindowHandle control, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return EnterKeyProc(control, message, wParam, lParam, NewGame.NameEditProc);
}

void InitNewGameDialog(WindowHandle dialog) {
  NewGame.Window = dialog;
  NewGame.StartRequested = 0;
  FillPlayerNameCombo(dialog);
  FillPresetCombo(dialog);
  SendDialogItemMessage(dialog, NewGameNameCombo, ComboLimitText, kPlayerNameChars, 0);
  // This has to follow FillPlayerNameCombo: the selected row may match only without regard to
  // case, and the field must show the stored spelling.
  SetDialogItemText(dialog, NewGameNameCombo, TextView(Settings.Player0Name));
  ShowNotStoredNote(dialog);
  NewGame.Bold = CreateBoldDialogFont();
  SendDialogItemMessage(dialog, NewGameHeading, CtlSetFont, 1, reinterpret_cast<intptr_t>(NewGame.Bold));
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  SetInputPanelShown(true);
  NewGame.SipShown = 1;
  SetHelpTopic(u"dlgnewgame");
  NewGame.PresetListProc = SetWindowProcedure(GetDialogItem(dialog, NewGamePresetList), PresetComboKeyProc);
  WindowHandle edit = NameEdit(dialog);
  if (edit != kNoWindow) NewGame.NameEditProc = SetWindowProcedure(edit, NameEditKeyProc);
}

void DestroyNewGameDialog(WindowHandle dialog) {
  // The heading lets go of the font before it is deleted, so it is not left holding a dead handle.
  SendDialogItemMessage(dialog, NewGameHeading, CtlSetFont, 0, 0);
  DeleteFont(NewGame.Bold);
  NewGame.Bold = nullptr;
  if (NewGame.PresetListProc) SetWindowProcedure(GetDialogItem(dialog, NewGamePresetList), NewGame.PresetListProc);
  WindowHandle edit = NameEdit(dialog);
  if (NewGame.NameEditProc && edit != kNoWindow) SetWindowProcedure(edit, NewGame.NameEditProc);
  NewGame.PresetListProc = nullptr;
  NewGame.NameEditProc = nullptr;
  NewGame.Window = kNoWindow;
}

}  // namespace

int AcceptPresetChoice() {
  // Having no valid row counts as success: the rules stay as they are and the game can still
  // start.
  if (NewGame.SelectedItem < 0 || static_cast<size_t>(NewGame.SelectedItem) >= NewGame.Presets.Items.size()) return 1;
  int tilesChanged = 0;
  if (!ApplyPresetChoice(NewGame.Presets.Items[static_cast<size_t>(NewGame.SelectedItem)].Preset, &tilesChanged)) return 0;
  if (tilesChanged) ResizeCompassPanel();
  return 1;
}

void AcceptNewGameDialog() {
  if (NewGame.Window == kNoWindow || !AcceptPresetChoice()) return;
  TakeNameAndClose(NewGame.Window);
}

intptr_t NewGameDlgProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitNewGameDialog(dialog);
      return 1;
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      const uint32_t code = HighHalf(wParam);
      if (id == IDOK) {
        AcceptNewGameDialog();
        return 1;
      }
      if (id == IDCANCEL) {
        DestroyWindowRecord(dialog);
        return 1;
      }
      if (id == NewGamePresetList && (code == ComboSelEndOk || code == ComboSelChange)) {
        // Both notification codes may come for one choice; the row is simply read again, with the
        // same result.
        NewGame.SelectedItem = static_cast<int>(ListSelection(GetDialogItem(dialog, NewGamePresetList)));
        ShowNotStoredNote(dialog);
        return 1;
      }
      return 0;
    }
    case MsgControlColour:
      ColourHeading(dialog, NewGameHeading, wParam, lParam);
      return 0;
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    case MsgActivate:
      // wParam 0 means the dialog loses activation. The input panel's state is noted then and put
      // back on return, so a panel the player had hidden stays hidden.
      if (wParam == 0) {
        NewGame.SipShown = IsSipShown();
      } else {
        SetInputPanelShown(NewGame.SipShown != 0);
      }
      return 0;
    case MsgPaint:
      PaintDialogTopLine(dialog, 1);
      return 1;
    case MsgDestroy:
      DestroyNewGameDialog(dialog);
      return 0;
    default:
      return 0;
  }
}

WindowHandle OpenNewGameDialog() {
  // These resets come before the dialog is made, because MsgInitDialog runs during creation and
  // fills the same fields; later they would wipe the selection.
  NewGame.StartRequested = 0;
  NewGame.SelectedItem = -1;
  NewGame.NotStored = 0;
  ShowDialogMenuBar(DialogBarOkCancel);
  WindowHandle dialog = CreateDialogFromModule(LanguageModule, kNewGameTemplate,
                                               static_cast<WindowHandle>(GetMainWindowHandle()), NewGameDlgProc);
  // If creation failed, the menu bar has already changed, so CloseNewGameDialog must still be
  // called to bring the main bar back.
  if (dialog != kNoWindow) {
    SetGameDialogWindow(GameDialogNewGame, dialog);
    SetCurrentDialog(dialog);
    SetHelpTargetWindow(dialog);
  }
  return dialog;
}

int CloseNewGameDialog(WindowHandle before) {
  ShowDialogMenuBar(DialogBarMain);
  SetHelpTargetWindow(kNoWindow);
  SetCurrentDialog(before);
  SetGameDialogWindow(GameDialogNewGame, kNoWindow);
  const int start = NewGame.StartRequested;
  NewGame.StartRequested = 0;
  return start;
}

void ShowNewGameDialog() {
  const WindowHandle before = GetCurrentDialog();
  WindowHandle dialog = OpenNewGameDialog();
  PumpWhileOpen(dialog);
  // Should the loop end with the dialog still alive, destroying it here lets MsgDestroy clean up
  // before the shared state is closed.
  if (dialog != kNoWindow && IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  if (CloseNewGameDialog(before)) StartNewGame();
}
