// The program's own message box (dialogs/message_box.h).
//
// Key guards: the box opens while the player may still hold Enter or the
// action key from the table. Enter and the action key do not press OK for
// the first 500 ms (the OK guard, cleared by timer 1), and an action key
// that was already down when the box opened is ignored until it has been
// released and pressed again. A tap on the button always works.
#include "dialogs/message_box.h"

#include <algorithm>

#include "dialogs/box_art.h"
#include "dialogs/claim_dialog.h"
#include "dialogs/dialog_drag.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/seam_shell.h"
#include "engine/game_state.h"
#include "engine/ui_text.h"
#include "platform/clock.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "resources/program_resources.h"
#include "storage/saved_game.h"
#include "storage/seam_shell.h"
#include "storage/storage_state.h"
#include "view/seam_shell.h"

// Shows one of three modal boxes: a message with one or two buttons, a notice that closes by
// itself, and the seat draw with four face-down tiles. ShowMessageBox resets the shared MessageBox
// record, then runs the dialog, whose initialisation measures the text, sizes the window and draws
// the picture that painting later copies. Buttons, the notice's wait and the seat draw all finish
// through EndMessageBox. The choice travels back in Game.PendingGameAction and EndOfHandPrompt,
// not in the dialog's result. A box opened over another saves the outer record and restores it
// afterwards.
MessageBoxState MessageBox;

namespace {

constexpr uint32_t kOkGuardTimer = 1;
constexpr int kBoxWidth = 200;
constexpr int kSeatDrawWidth = 150;
// A provisional height for the first sizing; LayOutBox replaces it once the text has been
// measured.
constexpr int kFirstHeight = 103;
constexpr int kTextMargin = 10;
constexpr int kSeatBackColumn = 7;
constexpr int kSeatClothColumn = 8;
constexpr int kWindRow = 3;
// The four wind faces lie side by side in the box art, so wind index 2 is drawn from column 3 + 2
// = 5.
constexpr int kEastColumn = 3;
constexpr int kTurnOver = 2;  // the turn-over animation of the tiles
constexpr int kOkTextCap = 36;

constexpr uint32_t kSingleOkText = 410;
constexpr uint32_t kSaveGameText = 436;
constexpr uint32_t kEndGameText = 437;

int WindIndex(std::u16string_view key) {
  for (int k = 0; k < 4; ++k)
    if (SeatWindKeys[k] == key) return k;
  return -1;
}

// Several paths can reach this for one box, among them a button press during the notice's wait, so
// Ended lets the clean-up run once. The OK button gets its own procedure back before the dialog
// ends.
void EndMessageBox(WindowHandle dialog) {
  if (MessageBox.Ended) return;
  MessageBox.Ended = 1;
  TextCopy(MessageBox.MessageBoxButtonText, u"OK");
  FreeBoxBackground();
  FreeBoxButtonFaces(1);
  WindowHandle ok = GetDialogItem(dialog, kMessageBoxOkButton);
  if (MessageBox.OkButtonProcedure && ok != kNoWindow) SetWindowProcedure(ok, MessageBox.OkButtonProcedure);
  MessageBox.OkButtonProcedure = nullptr;
  KillWindowTimer(dialog, kOkGuardTimer);
  EndModalDialog(dialog, 1);
}

// Pumps messages until the time has passed, a stop is requested or the box
// ended (the wait of the seat draw).
void WaitInBox(uint32_t ms) {
  const uint32_t start = GetTickCount32();
  while (TickElapsed(start, GetTickCount32()) < ms && !Game.StopRequested && IsWindowAlive(MessageBox.Window))
    PumpNextMessage();
}

// Called after each paint, but only the first call gets past the flag. The wait runs inside that
// paint message and pumps others, so later paints return at once. The flag is set in every mode
// and does not by itself mean that the box closes alone.
void AutoCloseMessageBox(WindowHandle dialog) {
  if (MessageBox.AutoCloseStarted) return;
  MessageBox.AutoCloseStarted = 1;
  if (MessageBox.PopupMode != MessageBoxAutoClose) return;
  const uint32_t start = GetTickCount32();
  auto waiting = [&] {
    const bool early = TickElapsed(start, GetTickCount32()) < kAutoCloseMs && !Game.StopRequested &&
                       !MessageBox.CloseRequest;
    // A drag keeps the box open even after the time is up or a close was asked for; it closes once
    // the drag ends.
    return early || DialogDrag.DialogDragging;
  };
  while (waiting() && IsWindowAlive(dialog) && !MessageBox.Ended)
    PumpNextMessage();
  if (IsWindowAlive(dialog)) EndMessageBox(dialog);
}

// The OK button's procedure in front of its own: follows the action key.
intptr_t ActionKeySubclassProc(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == MsgDialogCode) return DialogIsButton;  // Enter and the action key reach the box as OK
  FollowActionKey(MessageBox.Keys, message, wParam);
  // FollowActionKey has already seen this release. The button's own procedure does not get it and
  // so cannot act on it too.
  if (wParam == KeyAction && message == MsgKeyUp) return 0;
  // The key down goes on: the dialog manager turns it into OK, which the
  // guards then judge.
  return CallWindowProcedure(MessageBox.OkButtonProcedure, w, message, wParam, lParam);
}

// The background of the box's size with the cloth and the face-down tiles
// of the seat draw, and the text.
void DrawBoxPicture(WindowHandle dialog) {
  const int mode = MessageBox.PopupMode;
  const Rect client = GetClientRect(dialog);
  const int w = RectWidth(client), h = RectHeight(client);
  BuildBoxBackground(dialog);
  DrawContext* bg = BoxBackground();
  if (!bg) return;
  if (mode == MessageBoxSeatDraw) {
    StretchBoxCell(bg, kSeatClothColumn, kWindRow, Rect{5, 24, w - 5, h - 5});
    // Centres four tiles: a client width of 150 with tiles 20 wide gives (150 - 80) / 2 = 35. The
    // position is kept because the pen hit test and the turn-over in RevealSeatWind need the same
    // origin.
    MessageBox.SeatTilesX = (w - 4 * BoxTileWidth()) / 2;
    MessageBox.SeatTilesY = h - 20 - BoxTileHeight();
    for (int k = 0; k < 4; ++k)
      DrawBoxTile(bg, nullptr, kSeatBackColumn, kWindRow, MessageBox.SeatTilesX + k * BoxTileWidth(),
                  MessageBox.SeatTilesY, 0);
  }
  // The previous font is selected again at the end, as the background context outlives this call.
  Font* was = SelectFont(bg, BoxFont(400));
  SetBackMode(bg, BackTransparent);
  SetTextColour(bg, BoxTextColour(mode == MessageBoxSeatDraw ? 1 : 0));
  Rect area{kTextMargin, MessageBox.TextTop, w - kTextMargin, MessageBox.TextBottom};
  DrawTextInRect(bg, TextView(MessageBox.PopupText), &area, TextCentre | TextWordBreak);
  SelectFont(bg, was);
}

void LayOutBox(WindowHandle dialog) {
  const int mode = MessageBox.PopupMode;
  const int w = mode == MessageBoxSeatDraw ? kSeatDrawWidth : kBoxWidth;
  const Rect place = GetWindowScreenRect(dialog);
  MoveWindowRecord(dialog, place.Left, place.Top, w, kFirstHeight);

  // The text's height at the box's width.
  const int top = mode == MessageBoxAutoClose ? 30 : 40;
  // Starts with no height; the measuring call keeps the width and extends the bottom to fit the
  // wrapped text. Nothing is drawn here.
  Rect text{kTextMargin, top, w - kTextMargin, top};
  ContextPtr measure(CreateMemoryContext());
  Font* old = SelectFont(measure.get(), BoxFont(400));
  DrawTextInRect(measure.get(), TextView(MessageBox.PopupText), &text,
                 TextCentre | TextWordBreak | TextCalcRect);
  SelectFont(measure.get(), old);
  const int bottom = top + RectHeight(text);

  const int bw = BoxButtonWidth(), bh = BoxButtonHeight();
  WindowHandle ok = GetDialogItem(dialog, kMessageBoxOkButton);
  WindowHandle second = GetDialogItem(dialog, kMessageBoxSecondButton);
  int h = 0;
  if (mode == MessageBoxModal) {
    char16_t caption[kOkTextCap + 1];
    // A running game without the end-of-hand prompt needs one button. A finished game or the
    // prompt adds the second.
    if (!Game.GameOver && !MessageBox.EndOfHandPrompt) {
      MoveWindowRecord(ok, (w - bw) / 2, bottom + 20, bw, bh);
      LoadUiString(kSingleOkText, caption);
      TextCopy(MessageBox.MessageBoxButtonText, TextView(caption));
      MessageBox.MessageBoxSecondButtonText[0] = 0;
    } else {
      ShowWindowRecord(second, true);
      // With a width of 200 and buttons 60 wide, the left one starts at 70 - 30 - 5 = 35 and the
      // right one at 105, which leaves a gap of 10.
      MoveWindowRecord(ok, (w - bw) / 2 - bw / 2 - 5, bottom + 20, bw, bh);
      MoveWindowRecord(second, (w - bw) / 2 + bw / 2 + 5, bottom + 20, bw, bh);
      TextCopy(MessageBox.MessageBoxButtonText, u"OK");
      // GameOver is tested before the prompt, in the same order as in PressButton, so the caption
      // matches the action when both are set.
      LoadUiString(Game.GameOver ? kSaveGameText : kEndGameText, caption);
      TextCopy(MessageBox.MessageBoxSecondButtonText, TextView(caption));
    }
    SetBoxButtonCaption(kMessageBoxOkButton, TextView(MessageBox.MessageBoxButtonText));
    SetBoxButtonCaption(kMessageBoxSecondButton, TextView(MessageBox.MessageBoxSecondButtonText));
    // With the text ending at 72 and buttons 24 high, the buttons start at 92 and the box is 126
    // high, 10 more than their lower edge.
    h = bottom + 30 + bh;
    BuildBoxButtonFaces(bw, bh, 1);
  } else {
    // PressButton refuses a hidden or disabled OK, so these modes cannot be ended through it.
    EnableWindowInput(ok, false);
    ShowWindowRecord(ok, false);
    h = mode == MessageBoxAutoClose ? bottom + 20 : bottom + BoxTileHeight() + 40;
  }
  MoveWindowRecord(dialog, place.Left, place.Top, w, h);

  // Stored before DrawBoxPicture, which draws the text between these two limits. RepaintMessageBox
  // relies on them again later.
  MessageBox.TextTop = top;
  MessageBox.TextBottom = bottom;
  DrawBoxPicture(dialog);
  PlaceBox(dialog, BoxOwner(), 0);
  if (mode == MessageBoxModal) {
    // OkGuard was set in ShowMessageBox and is cleared when this timer fires. The old button
    // procedure is kept for passing messages on and for putting back at the end.
    SetWindowTimer(dialog, kOkGuardTimer, kOkGuardMs);
    MessageBox.OkButtonProcedure = SetWindowProcedure(ok, ActionKeySubclassProc);
  }
}

void PaintBox(WindowHandle dialog) {
  PaintInfo paint;
  DrawContext* dc = BeginWindowPaint(dialog, &paint);
  if (dc) {
    const Rect client = GetClientRect(dialog);
    if (DrawContext* bg = BoxBackground()) BlockTransfer(dc, 0, 0, RectWidth(client), RectHeight(client), bg, 0, 0, RopSourceCopy);
    DrawBoxTitle(dc, RectWidth(client), TextView(MessageBox.PopupCaption));
  }
  EndWindowPaint(dialog, &paint);
  if (!MessageBox.FirstPaintDone) {
    MessageBox.FirstPaintDone = 1;
    // The dialog itself takes the focus, so that Enter reaches its key handler for the random
    // pick.
    if (MessageBox.PopupMode == MessageBoxSeatDraw) SetFocusWindow(dialog);
  }
  // Comes after EndWindowPaint because it may pump messages for the whole life of a notice. The
  // window can be gone when it returns.
  AutoCloseMessageBox(dialog);
}

// Takes the same path as a tap on a tile: the remainder by 4 names the tile to turn over.
void PickSeatAtRandom() {
  const LocalTime t = GetLocalTimeNow();
  SeedRandom(static_cast<uint32_t>(t.Year + t.Month + t.Day + t.Hour + t.Second + t.Millisecond));
  RevealSeatWind(RandomNumber() % 4);
}

void PressButton(WindowHandle dialog, int id) {
  if (id == kMessageBoxSecondButton) {
    if (!IsWindowShown(GetDialogItem(dialog, id))) return;
    if (Game.GameOver) {
      // The box ends only after a file was chosen and the game saved to it; otherwise it stays
      // open for another choice.
      if (SaveGameAs(Storage.CurrentGamePath, 1, dialog) && Storage.CurrentGamePath[0] != 0) {
        SaveGame(TextView(Storage.CurrentGamePath));
        EndMessageBox(dialog);
      }
    } else if (MessageBox.EndOfHandPrompt) {
      // The prompt flag is left set here, and together with the pending action it makes
      // ShowMessageBox ask about saving. OK clears the flag, so no question follows.
      Game.PendingGameAction = 1;
      EndMessageBox(dialog);
    }
    return;
  }
  if (id == kMessageBoxOkButton) {
    WindowHandle ok = GetDialogItem(dialog, id);
    if (!IsWindowShown(ok) || !IsWindowEnabled(ok)) return;
    MessageBox.EndOfHandPrompt = 0;
    EndMessageBox(dialog);
  }
}

void OnCommand(WindowHandle dialog, int id) {
  if (MessageBox.PopupMode == MessageBoxAutoClose) {
    // Only a request: the wait in AutoCloseMessageBox notices it and ends the box.
    MessageBox.CloseRequest = 1;
    return;
  }
  if (id == IDOK) {
    if (MessageBox.Keys.ActionKeyHeldOver || MessageBox.OkGuard) return;
    // The command from a key names no particular button, so the one with the focus is pressed.
    // Focus on anything else does nothing. A tap arrives with the button's own id and passes
    // below, without the guards.
    PressButton(dialog, GetWindowId(GetFocusWindow()));
    return;
  }
  PressButton(dialog, id);
}

intptr_t MessageBoxProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog:
      MessageBox.Window = dialog;
      MessageBox.Keys.OpenTick = GetTickCount32();
      MessageBox.Keys.ActionKeyHeldOver = 0;
      MessageBox.FirstPaintDone = 0;
      MessageBox.EnterArmed = 0;
      MessageBox.AutoCloseStarted = 0;
      SetDialogStyleBit(dialog);
      SetDialogItemText(dialog, kMessageBoxCaptionStatic, TextView(MessageBox.PopupCaption));
      SetDialogItemNumber(dialog, kMessageBoxModeStatic, static_cast<uint32_t>(MessageBox.PopupMode), true);
      LayOutBox(dialog);
      return 1;
    case MsgPaint:
      PaintBox(dialog);
      return 0;
    case MsgEraseBackground: {
      auto* dc = reinterpret_cast<DrawContext*>(wParam);
      const Rect client = GetClientRect(dialog);
      // Erasing with the finished picture avoids a blank flash before the paint; the title is
      // added by PaintBox.
      if (DrawContext* bg = BoxBackground()) BlockTransfer(dc, 0, 0, RectWidth(client), RectHeight(client), bg, 0, 0, RopSourceCopy);
      return 1;
    }
    case MsgOwnerDraw: {
      const auto* item = ParamRecord<const OwnerDrawItem>(lParam);
      if (item && item->Kind == OwnerDrawButton) DrawBoxButton(*item);
      return 1;
    }
    case MsgDialogCode:
      if (MessageBox.PopupMode == MessageBoxSeatDraw) {
        // Without this the dialog manager would keep Enter for itself, and the key-up case below
        // would not see it.
        SetDialogResult(dialog, DialogWantsAllKeys);
        return 1;
      }
      return 0;
    case MsgKeyUp:
      if (MessageBox.PopupMode == MessageBoxSeatDraw && wParam == KeyEnter) {
        // The first release may belong to a press made before the box opened, so it only arms the
        // key; the next one picks.
        if (!MessageBox.EnterArmed) MessageBox.EnterArmed = 1;
        else PickSeatAtRandom();
      }
      return 0;
    case MsgCommand:
      OnCommand(dialog, static_cast<int>(LowHalf(wParam)));
      return 1;
    case MsgTimer:
      if (wParam == kOkGuardTimer) {
        // A window timer repeats until it is killed, and the guard needs it once.
        KillWindowTimer(dialog, kOkGuardTimer);
        MessageBox.OkGuard = 0;
      }
      return 0;
    case MsgPenMove:
      TrackDialogDrag(ParamX(lParam), ParamY(lParam), dialog);
      return 0;
    case MsgPenDown: {
      const int x = ParamX(lParam), y = ParamY(lParam);
      if (MessageBox.PopupMode == MessageBoxSeatDraw) {
        const int x0 = MessageBox.SeatTilesX, y0 = MessageBox.SeatTilesY;
        // With the origin at 35 and tiles 20 wide, x = 80 gives (80 - 35) / 20 = 2. The right edge
        // is excluded, so the index cannot reach 4. A hit returns before a drag can start.
        if (x >= x0 && x < x0 + 4 * BoxTileWidth() && y >= y0 && y <= y0 + BoxTileHeight()) {
          RevealSeatWind((x - x0) / BoxTileWidth());
          return 0;
        }
      }
      if (!MessageBox.Ended) BeginDialogDrag(x, y, static_cast<uint32_t>(wParam), dialog);
      return 0;
    }
    case MsgPenUp:
      // Tested before EndDialogDrag, while the drag flag still stands, so that letting go after
      // moving the box does not count as a tap to close it.
      if (MessageBox.PopupMode == MessageBoxAutoClose && !DialogDrag.DialogDragging) MessageBox.CloseRequest = 1;
      EndDialogDrag(ParamX(lParam), ParamY(lParam), dialog);
      return 0;
    case MsgDestroy:
      // The record may already belong to another box, whose window must not be cleared by this
      // one's end.
      if (MessageBox.Window == dialog) MessageBox.Window = kNoWindow;
      return 0;
    default:
      return 0;
  }
}

}  // namespace

int IsMessageBoxOpen() { return MessageBox.MessageBoxOpen; }

// Set before ShowMessageBox, which carries the flag over its reset of the record.
void SetEndOfHandPrompt(int on) { MessageBox.EndOfHandPrompt = on ? 1 : 0; }

int ShowMessageBox(std::u16string_view text, std::u16string_view caption, int mode) {
  // A box asked for while another is up is shown over it; the other one
  // then goes on as it was.
  const bool nested = MessageBox.MessageBoxOpen && IsWindowAlive(MessageBox.Window);
  // Copied before the reset below, since this copy is all that lets the outer box go on.
  const MessageBoxState outer = MessageBox;
  const int endOfHandPrompt = MessageBox.EndOfHandPrompt;
  MessageBox = MessageBoxState{};
  MessageBox.EndOfHandPrompt = endOfHandPrompt;
  if (mode < MessageBoxSeatDraw || mode > MessageBoxAutoClose) mode = MessageBoxModal;
  const WindowHandle main = BoxOwner();
  MessageBox.OkGuard = 1;
  StopWhatsThisTimer();
  StopHoldTimer(main);
  // A capture left in place would keep sending pen messages to the window behind the box.
  if (GetPenCapture() != kNoWindow) ReleasePenCapture();
  ClearDialogDrag();

  TextCopy(MessageBox.PopupText, text);
  TextCopy(MessageBox.PopupCaption, caption);
  MessageBox.PopupMode = mode;
  MessageBox.CloseRequest = 0;
  MessageBox.Keys.ActionKeyReleased = 0;

  MessageBox.MessageBoxOpen = 1;
  CloseInfoTip();
  HoldMenuBarsForBox(1);
  RunModalDialog(ProgramResources(), kMessageBoxTemplate, main, MessageBoxProc);
  HoldMenuBarsForBox(0);
  // A box that could not be made, or died unended, leaves nothing behind.
  FreeBoxBackground();
  FreeBoxButtonFaces(1);
  ClearDialogDrag();
  CloseInfoTip();

  bool asked = false;
  if (Game.PendingGameAction != 0 && Game.PendingGameAction != 3 && MessageBox.EndOfHandPrompt) {
    Game.PendingGameAction = AskSaveCurrentGame();
    asked = true;
  }
  MessageBox.MessageBoxOpen = 0;
  MessageBox.Window = kNoWindow;
  // Returns 0, 3 or the answer just given. A pending action of 2 without the prompt returns 0,
  // while Game.PendingGameAction keeps the 2.
  const int result = Game.PendingGameAction == 0 || Game.PendingGameAction == 3 || asked ? Game.PendingGameAction : 0;
  if (nested && IsWindowAlive(outer.Window)) RepaintMessageBox(outer);
  else if (IsClaimDialogOpen()) RepaintClaimDialog();
  return result;
}

void RepaintMessageBox(const MessageBoxState& box) {
  // The prompt is taken from the current record, not the saved one, because the inner box may have
  // cleared it. The picture and button faces are shared between boxes and were freed when the
  // inner one closed, so they are built again.
  const int prompt = MessageBox.EndOfHandPrompt;
  MessageBox = box;
  MessageBox.EndOfHandPrompt = prompt;
  DrawBoxPicture(box.Window);
  if (box.PopupMode == MessageBoxModal) BuildBoxButtonFaces(BoxButtonWidth(), BoxButtonHeight(), 1);
  InvalidateWindowRect(box.Window, nullptr, true);
}

void RevealSeatWind(int n) {
  if (n < 0 || n > 3 || MessageBox.PopupMode != MessageBoxSeatDraw) return;
  MessageBox.PopupMode = 0;  // no further pick
  // A seat wind that is no wind key counts as East, so every seat gets one.
  const int picked = std::max(0, WindIndex(TextView(PlayerRecords[n].SeatWind)));
  // The wind of the tapped record goes to player 0 and the others follow in order. If it has index
  // 2, players 0 to 3 get winds 2, 3, 0 and 1.
  for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[k].SeatWind, SeatWindKeys[(picked + k) % 4]);
  // Kept in a local because MsgDestroy clears MessageBox.Window if the box dies during the wait
  // below.
  WindowHandle dialog = MessageBox.Window;
  const int x = MessageBox.SeatTilesX + n * BoxTileWidth(), y = MessageBox.SeatTilesY;
  if (DrawContext* bg = BoxBackground()) {
    // Turned over on the screen, then kept in the picture the box repaints from.
    if (DrawContext* screen = GetWindowContext(dialog)) {
      DrawBoxTile(screen, bg, kEastColumn + picked, kWindRow, x, y, kTurnOver);
      ReleaseWindowContext(dialog, screen);
    }
    DrawBoxTile(bg, nullptr, kEastColumn + picked, kWindRow, x, y, 0);
    MarkScreenChanged();
  }
  WaitInBox(kSeatDrawPauseMs);
  if (IsWindowAlive(dialog)) EndMessageBox(dialog);
}
