// The limit-hands dialog: the twenty hands with their marks, the focused
// hand's name and tiles, and the marks turned into the rule string on OK.
#include "dialogs/limit_hands_dialog.h"

#include "dialogs/dialog_helpers.h"
#include "dialogs/list_views.h"
#include "dialogs/seam_shell.h"
#include "dialogs/dialog_lines.h"
#include "dialogs/seam_shell_windows.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/listview.h"
#include "platform/text.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

// Lets the player look through the limit hands and, when allowed, switch them on and off.
// OpenLimitHandsDialog settles whether editing is allowed before the window is made, and
// initialisation turns the rule string into row images. Those images hold the choices while the
// dialog is open: a double tap flips one, AcceptLimitHands reads them back into Settings, and
// Cancel destroys the window without reading them. Focus changes go through ShownLimitHand, which
// picks the name set as text and the tiles drawn on paint.
LimitHandsState LimitHands;

namespace {
constexpr uint32_t kLimitHandNameText = 206;
constexpr uint32_t kSevenPairsAlternative = 319;
constexpr uint32_t kLimitHandTilesText = 2300;
constexpr int kSevenPairs = 15;
constexpr int kListTop = 95;
// The list gets the client height less 95 above and 26 below, so a client area 268 high leaves a
// list of 147.
constexpr int kListBottomMargin = 121 - kListTop;

WindowHandle HandsList(WindowHandle dialog) { return GetDialogItem(dialog, LimitHandsList); }

// The strip of the focused hand's tiles at the top of the dialog.
Rect TileStrip() { return Rect{5, 5, 5 + 14 * View.Layout.TileWidth, 5 + View.Layout.TileHeight}; }

// The list is emptied first, so filling it again does not double the rows. The marks come last
// because a row must exist before it can take an image.
void FillLimitHandsList(WindowHandle dialog) {
  LoadLimitHandTexts(Settings.Rules.PayToWinnerOnly);
  WindowHandle list = HandsList(dialog);
  SendWindowMessage(list, ListViewDeleteAllItems, 0, 0);
  CreateListImages(list, LimitHandsList);
  AddListColumns(list, LimitHandsList);
  AddListRows(list, LimitHandsList);
  SendWindowMessage(list, ListViewSetExtendedStyle, ListViewFullRowSelect, ListViewFullRowSelect);
  for (int i = 0; i < kLimitHandCount; ++i) SetListItemImage(list, i, LimitHandMark(Settings.Rules.LimitHandEnabled, i));
}

// Looks the focused row up in the list itself. With no focused row ShownLimitHand becomes -1,
// which gives an empty name and no tiles. The strip is invalidated with erasing, so a shorter tile
// string leaves nothing of the previous hand behind.
void ShowFocusedHand(WindowHandle dialog) {
  LimitHands.ShownLimitHand = FindFocusedListItem(HandsList(dialog));
  const Rect strip = TileStrip();
  InvalidateWindowRect(dialog, &strip, true);
  SetDialogItemText(dialog, LimitHandsName, TextView(ShownLimitHandName()));
}

// OK and Enter: the marks become the rule string when the dialog may edit.
void AcceptLimitHands(WindowHandle dialog) {
  if (LimitHands.Editable) {
    int marks[kLimitHandCount] = {};
    // Read while the window still exists. Image 1 means on; any other value, also the 0 returned
    // for a row that cannot be read, is stored as off.
    for (int i = 0; i < kLimitHandCount; ++i) marks[i] = GetListItemImage(HandsList(dialog), i) == 1 ? 1 : 0;
    BuildLimitHandString(marks, Settings.Rules.LimitHandEnabled, kLimitHandEnabledCap);
  }
  DestroyWindowRecord(dialog);
}

void InitLimitHandsDialog(WindowHandle dialog) {
  LimitHands.Window = dialog;
  FillLimitHandsList(dialog);
  SetDialogItemText(dialog, LimitHandsName, TextView(ShownLimitHandName()));
  if (!LimitHands.Editable) ShowWindowRecord(GetDialogItem(dialog, LimitHandsEditNote), false);
  ListViewSelectRow(HandsList(dialog), 0);
  InitFullScreenDialog(dialog, FullScreenDoneButton | FullScreenSize);
  // Read after InitFullScreenDialog has sized the dialog, since the list is fitted to this
  // rectangle.
  const Rect client = GetClientRect(dialog);
  MoveWindowRecord(HandsList(dialog), 0, kListTop, client.Right, client.Bottom - kListTop - kListBottomMargin);
  // Remembered before the panel is hidden, so that MsgDestroy can bring it back whichever way the
  // dialog closes.
  LimitHands.SipWasShown = IsSipShown();
  SetInputPanelShown(false);
  InvalidateWindowRect(dialog, nullptr, true);
  SetHelpTopic(u"dlglimit");
}

void PaintLimitHands(WindowHandle dialog) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(dialog, &paint);
  if (dc) EndWindowPaint(dialog, &paint);
  const int i = LimitHands.ShownLimitHand;
  if (i >= 0 && i < kLimitHandCount) DrawTileString(dialog, TextView(LimitHands.Tiles[i]));
}

intptr_t OnListNotify(WindowHandle dialog, const NotifyHeader* header) {
  if (!header || header->FromId != LimitHandsList) return 0;
  switch (header->Code) {
    case ListViewNotifyItemChanged:
      ShowFocusedHand(dialog);
      return 0;
    case ListViewNotifyDoubleClick:
      if (LimitHands.Editable) ToggleSelectedListItem(HandsList(dialog));
      return 0;
    case ListViewNotifyReturn:
      AcceptLimitHands(dialog);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void LoadLimitHandTexts(int payToWinnerOnly) {
  for (int i = 0; i < kLimitHandCount; ++i) {
    uint32_t name = kLimitHandNameText + static_cast<uint32_t>(i);
    // Hand 15 normally takes text 206 + 15 = 221. Setting 1 swaps in 319 for the name, while the
    // tiles stay text 2315.
    if (i == kSevenPairs && payToWinnerOnly == 1) name = kSevenPairsAlternative;
    LoadUiString(name, LimitHands.Names[i]);
    LoadUiString(kLimitHandTilesText + static_cast<uint32_t>(i), LimitHands.Tiles[i]);
  }
}

// Walks the characters before i so that nothing past the terminator is read: for "101" and row 5
// the walk meets the end at index 3 and answers 0.
int LimitHandMark(const char16_t* enabled, int i) {
  if (!enabled || i < 0 || i >= kLimitHandCount) return 0;
  // The string may be shorter than twenty characters: the rest counts as off.
  for (int k = 0; k < i; ++k) {
    if (enabled[k] == 0) return 0;
  }
  return enabled[i] == u'1' ? 1 : 0;
}

void BuildLimitHandString(const int (&marks)[kLimitHandCount], char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  size_t n = 0;
  // One place is kept for the terminator: a cap of 21 holds all twenty marks, a cap of 5 gives
  // four.
  for (int i = 0; i < kLimitHandCount && n + 1 < cap; ++i) out[n++] = marks[i] ? u'1' : u'0';
  out[n] = 0;
}

const char16_t* ShownLimitHandName() {
  const int i = LimitHands.ShownLimitHand;
  return i >= 0 && i < kLimitHandCount ? LimitHands.Names[i] : u"";
}

intptr_t LimitHandsDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      InitLimitHandsDialog(dialog);
      return 0;
    case MsgNotify:
      return OnListNotify(dialog, reinterpret_cast<const NotifyHeader*>(lParam));
    case MsgCommand: {
      const int id = static_cast<int>(LowHalf(wParam));
      if (id == IDOK) {
        AcceptLimitHands(dialog);
        return 1;
      }
      if (id == IDCANCEL) {
        DestroyWindowRecord(dialog);
        return 1;
      }
      return 0;
    }
    case MsgPaint:
      PaintLimitHands(dialog);
      return 1;
    case MsgDialogCode:
      SetDialogResult(dialog, DialogIsDefaultButton);
      return DialogIsDefaultButton;
    case MsgHelp:
      ShowHelpTopic();
      return 1;
    case MsgDestroy:
      if (LimitHands.SipWasShown) SetInputPanelShown(true);
      LimitHands.Window = kNoWindow;
      return 0;
    default:
      return 0;
  }
}

WindowHandle OpenLimitHandsDialog(WindowHandle parent, int editable) {
  // Set before the dialog is created, because MsgInitDialog already reads it to decide whether the
  // edit note stays visible.
  LimitHands.Editable = editable && Game.NoGameInProgress ? 1 : 0;
  WindowHandle dialog = CreateDialogFromModule(LanguageModule, kLimitHandsTemplate, parent, LimitHandsDialogProc);
  if (dialog != kNoWindow) {
    SetCurrentDialog(dialog);
    SetHelpTargetWindow(dialog);
  }
  return dialog;
}

void ShowLimitHandsDialog(WindowHandle parent, int editable) {
  const WindowHandle before = GetCurrentDialog();
  WindowHandle dialog = OpenLimitHandsDialog(parent, editable);
  PumpWhileOpen(dialog);
  // Closes a dialog that is still there when the pump returns; one already destroyed by OK or
  // Cancel is left alone.
  if (dialog != kNoWindow && IsWindowAlive(dialog)) DestroyWindowRecord(dialog);
  SetCurrentDialog(before);
  SetHelpTargetWindow(before);
}
