// The program's own message box driven by pen and keys on the headless
// backend: the OK guard and the held action key, the second button at the
// end of a hand and of the game, the self-closing notice and its drag, the
// seat draw, texts too long for their buffers, and a screenshot of each mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/box_art.h"
#include "dialogs/dialog_drag.h"
#include "dialogs/message_box.h"
#include "engine/game_state.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "storage/storage_state.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fakes/fake_log.h"

namespace {

// Fixture that runs the blocking ShowMessageBox with a script of steps. The steps work the box
// through simulated pen and key input and a virtual clock. Since the call returns only when the
// box has ended or the steps are used up, whatever has to be seen while the box is open must be
// captured inside a step; Run records the result and the times for the checks afterwards.
class MessageBoxTest : public DialogsTest {
 protected:
  WindowHandle Main = kNoWindow;
  uint32_t Opened = 0;     // tick when the box was asked for
  uint32_t Closed = 0;     // tick when ShowMessageBox returned
  bool Open = false;       // the box was given up unended when the script ran out
  int Result = -1;

  void SetUp() override {
    DialogsTest::SetUp();
    ResetFakes();
    UseLanguageTexts({{410, u"OK"}, {436, u"Save game"}, {437, u"End game"}, {385, u"Save the game?"}});
    Main = MakeWindow(0, 26, 240, 268);
    StartView(Main);
    // The path and the prompt are global and decide what the second button does, so they are
    // cleared before and after each test.
    Storage.CurrentGamePath[0] = 0;
    MessageBox.EndOfHandPrompt = 0;
  }
  void TearDown() override {
    MessageBox.EndOfHandPrompt = 0;
    Storage.CurrentGamePath[0] = 0;
    DialogsTest::TearDown();
  }

  // Runs the box with a script of steps (each runs at an idle moment of the
  // box's loop, and the loop gives the box up once they are used up).
  int Run(std::u16string_view text, int mode, std::vector<std::function<void()>> steps,
          std::u16string_view caption = u"Notice") {
    // The script must be queued before the call, because ShowMessageBox does not return while the
    // box is open.
    Script(std::move(steps));
    Opened = GetTickCount32();
    Result = ShowMessageBox(text, caption, mode);
    Closed = GetTickCount32();
    // The result alone does not tell the two endings apart: a box given up at the end of its
    // script can return 0 just like one closed by OK.
    Open = !MessageBox.Ended;
    return Result;
  }
  // The rectangle is read when a step runs, since the box has no window before then and may have
  // been dragged since.
  static Rect ButtonRect(int id) { return GetWindowScreenRect(GetDialogItem(MessageBox.Window, id)); }
  static void TapButton(int id) {
    const Rect r = ButtonRect(id);
    InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // A screen point of the box's client area.
  static Point BoxPoint(int x, int y) { return ClientToScreen(MessageBox.Window, Point{x, y}); }
  static void TapBox(int x, int y) {
    const Point p = BoxPoint(x, y);
    InputTap(p.X, p.Y);
  }
  static std::function<void()> Wait(uint32_t ms) {
    // The step moves the virtual clock, so tests of several seconds take no real time.
    return [ms] { AdvanceVirtualClock(ms); };
  }
  // Marks whether the box is open at this step.
  std::function<void()> Look(bool* open) {
    // The result is written through the pointer during Run, so the variable must outlive that
    // call. The window is checked as well as the flag, because an unended box without a window is
    // not open.
    return [open] { *open = MessageBox.Window != kNoWindow && !MessageBox.Ended; };
  }
};

}  // namespace

TEST_F(MessageBoxTest, OkIsGuardedFromEnterForHalfASecondButATapWorksAtOnce) {
  struct Case {
    const char* Name;
    std::vector<std::function<void()>> Steps;
    bool ClosedByThem;
  };
  // All cases share this variable. It is reset for each one because a box closed by an earlier
  // step may never reach the step that writes it.
  bool stillOpen = false;
  std::vector<Case> cases;
  cases.push_back({"tap at once", {[] { TapButton(kMessageBoxOkButton); }}, true});
  cases.push_back({"Enter at once", {[] { InputKeyPress(KeyEnter); }}, false});
  cases.push_back({"Enter after 600 ms", {Wait(600), [] { InputKeyPress(KeyEnter); }}, true});
  // At 600 ms Enter is already accepted but the action key is not; at 1200 ms the action key works
  // too. The two keys therefore have separate waiting times.
  cases.push_back({"action key after 600 ms (pressed inside the held-key window)",
                   {Wait(600), [] { InputActionKey(); }}, false});
  cases.push_back({"action key after 1200 ms", {Wait(1200), [] { InputActionKey(); }}, true});
  cases.push_back({"Enter after an action key pressed and released inside the held-key window",
                   {Wait(600), [] { InputActionKey(); }, Wait(600), [] { InputKeyPress(KeyEnter); }}, true});
  for (Case& c : cases) {
    SCOPED_TRACE(c.Name);
    stillOpen = false;
    c.Steps.push_back(Look(&stillOpen));
    EXPECT_EQ(Run(u"The East wind is yours.", MessageBoxModal, std::move(c.Steps)), 0);
    EXPECT_EQ(stillOpen, !c.ClosedByThem);
    // The open marker must be cleared whether the box was closed or given up.
    EXPECT_EQ(MessageBox.MessageBoxOpen, 0);
  }
}

TEST_F(MessageBoxTest, AnActionKeyHeldFromTheTableNeedsARelease) {
  bool openAfterHeld = false, openAfterRelease = false;
  // Repeats of the held key must not close the box, however long they go on. After the release and
  // a further 600 ms the box is still open, and the fresh press in the last step closes it.
  Run(u"Claim refused.", MessageBoxModal,
      {[] { InputKey(KeyAction, true, true, kActionScanCode); },  // auto-repeat of a key held from before
       Wait(600), [] { InputKey(KeyAction, true, true, kActionScanCode); }, Look(&openAfterHeld),
       [] { InputKey(KeyAction, false, false, kActionScanCode); }, Wait(600), Look(&openAfterRelease),
       [] { InputActionKey(); }});
  EXPECT_TRUE(openAfterHeld);
  EXPECT_TRUE(openAfterRelease);
  EXPECT_FALSE(Open);
}

TEST_F(MessageBoxTest, TheSecondButtonEndsTheGameAfterTheSaveQuestion) {
  struct Case {
    const char* Name;
    int AutoPlay;
    int Answer;        // the system box's button
    bool HasPath;
    int SaveAsResult;  // the save dialog's answer when asked
    int Expected;
  };
  // Auto-play ends the game with 1 and no question. Otherwise No gives 1, Cancel gives 0, and Yes
  // gives 2 if there is a path or the save dialog succeeds; a cancelled save dialog gives 0.
  const Case cases[] = {
      {"auto-play", 1, IDYES, false, 0, 1},       {"yes with a path", 0, IDYES, true, 0, 2},
      {"yes, save as chosen", 0, IDYES, false, 1, 2}, {"yes, save as cancelled", 0, IDYES, false, 0, 0},
      {"no", 0, IDNO, false, 0, 1},               {"cancel", 0, IDCANCEL, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The fakes are reset for each case so that the call count below covers this case alone.
    ResetFakes();
    Game.AutoPlay = c.AutoPlay;
    Game.PendingGameAction = 0;
    TextCopy(Storage.CurrentGamePath, c.HasPath ? u"\\My Documents\\G1.zq" : u"");
    // Answers are queued for every case, even where the question is not expected, so that the
    // count below and not a missing answer shows whether it was asked.
    QueueFakeResult("ShowSystemMessageBox", c.Answer);
    QueueFakeResult("SaveGameAs", c.SaveAsResult);
    SetEndOfHandPrompt(1);
    std::u16string secondCaption;
    EXPECT_EQ(Run(u"East wins the hand.", MessageBoxModal,
                  {[&] { secondCaption = MessageBox.MessageBoxSecondButtonText; },
                   [] { TapButton(kMessageBoxSecondButton); }}),
              c.Expected);
    EXPECT_EQ(secondCaption, u"End game");
    // The box's result is also left in the game state, and the two must agree.
    EXPECT_EQ(Game.PendingGameAction, c.Expected);
    EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), c.AutoPlay ? 0 : 1);
    EXPECT_EQ(MessageBox.EndOfHandPrompt, 1);  // only OK clears it
  }
  // The game state is global, so the last value is undone for the tests that follow.
  Game.AutoPlay = 0;
}

TEST_F(MessageBoxTest, OkAtTheEndOfAHandGoesOnAndClearsThePrompt) {
  SetEndOfHandPrompt(1);
  Game.PendingGameAction = 0;
  EXPECT_EQ(Run(u"A drawn hand.", MessageBoxModal, {[] { TapButton(kMessageBoxOkButton); }}), 0);
  EXPECT_EQ(MessageBox.EndOfHandPrompt, 0);
  EXPECT_EQ(CountFakeCalls("ShowSystemMessageBox"), 0);
}

TEST_F(MessageBoxTest, ACancelledSaveKeepsTheGameOverBoxOpen) {
  // With the game over, the second button offers "Save game" instead of "End game".
  Game.GameOver = 1;
  QueueFakeResult("SaveGameAs", 0);
  bool openAfterCancel = false;
  std::u16string secondCaption;
  // The cancelled save leaves the box open, so a further tap on OK is needed to close it.
  Run(u"The game is over.", MessageBoxModal,
      {[&] { secondCaption = MessageBox.MessageBoxSecondButtonText; }, [] { TapButton(kMessageBoxSecondButton); },
       Look(&openAfterCancel), [] { TapButton(kMessageBoxOkButton); }});
  EXPECT_EQ(secondCaption, u"Save game");
  EXPECT_TRUE(openAfterCancel);
  EXPECT_EQ(CountFakeCalls("SaveGameAs"), 1);
  EXPECT_FALSE(Open);
  Game.GameOver = 0;
}

TEST_F(MessageBoxTest, TheSelfClosingNoticeWaitsFiveSecondsOrATap) {
  // The script is empty, so nothing but the box's own timer can close it.
  Run(u"West claims a pung.", MessageBoxAutoClose, {});
  EXPECT_GE(Closed - Opened, kAutoCloseMs);
  // The 100 ms are slack for the loop's own clock steps; the notice must not stay noticeably
  // longer than its time.
  EXPECT_LT(Closed - Opened, kAutoCloseMs + 100);

  Run(u"West claims a pung.", MessageBoxAutoClose, {Wait(1000), [] { TapBox(100, 30); }});
  EXPECT_LT(Closed - Opened, 1100u);
}

TEST_F(MessageBoxTest, TheSelfClosingNoticeStaysWhileDragged) {
  // Each step works out its point afresh from the box's current position. Row 5 lies within the
  // strip at the top by which the box can be dragged.
  auto down = [] {
    const Point p = BoxPoint(50, 5);
    InputPenDown(p.X, p.Y);
  };
  auto move = [] {
    const Point p = BoxPoint(50, 5);
    InputPenMove(p.X, p.Y + 40);
  };
  auto up = [] {
    const Point p = BoxPoint(50, 5);
    InputPenUp(p.X, p.Y);
  };
  // A drag across the five seconds: open until the pen comes up.
  bool openAt6000 = false;
  uint32_t dropped = 0;
  // The wait takes the notice past its five seconds while the pen is still down. It must stay open
  // until then and close within 100 ms of the pen coming up.
  Run(u"North declares a kong.", MessageBoxAutoClose,
      {down, move, Wait(6000), Look(&openAt6000), [&] { dropped = GetTickCount32(); }, up});
  EXPECT_TRUE(openAt6000);
  EXPECT_FALSE(Open);
  EXPECT_LT(Closed - dropped, 100u);

  // The pen-up that ends a drag is no tap: the notice waits out its time.
  bool openAfterDrop = false;
  // This drag ends soon after the first second, long before the time is up. The box must be open
  // right after the drop and close by its timer, not by the pen.
  Run(u"North declares a kong.", MessageBoxAutoClose, {Wait(1000), down, move, up, Look(&openAfterDrop)});
  EXPECT_TRUE(openAfterDrop);
  EXPECT_FALSE(Open);
  EXPECT_GE(Closed - Opened, kAutoCloseMs);
}

TEST_F(MessageBoxTest, DraggingNeverLiftsTheBoxIntoTheTitleStrip) {
  struct Case {
    int PenY;  // screen row the pen is dragged to (0: 30 rows down)
    int Top;   // the box's top afterwards (0: moved with the pen)
  };
  // Grabbed 4 rows below its top, a box dragged to row 28 would start at 24.
  for (const Case c : {Case{28, kDragTopLimit}, Case{0, 0}}) {
    // In the first case the top would be 28 - 4 = 24 and is held at kDragTopLimit instead. In the
    // second the box follows the pen 30 rows down.
    SCOPED_TRACE(c.PenY);
    Rect before, after;
    Run(u"Drag me.", MessageBoxModal,
        {[&] {
           before = GetWindowScreenRect(MessageBox.Window);
           const Point p = BoxPoint(20, 4);
           InputPenDown(p.X, p.Y);
         },
         [&] {
           const Point p = BoxPoint(20, 4);
           InputPenMove(p.X + 10, c.PenY ? c.PenY : p.Y + 30);
         },
         [&] {
           const Point p = BoxPoint(20, 4);  // the pen moved, the box not yet
           InputPenUp(p.X + 10, c.PenY ? c.PenY : p.Y + 30);
         },
         [&] { after = GetWindowScreenRect(MessageBox.Window); }, [] { TapButton(kMessageBoxOkButton); }});
    // The limit applies to the top edge alone, so the sideways move of 10 is kept in both cases.
    EXPECT_EQ(after.Left, before.Left + 10);
    EXPECT_EQ(after.Top, c.Top ? c.Top : before.Top + 30);
    // A box stopped at the limit must be shifted as a whole, not made shorter.
    EXPECT_EQ(RectHeight(after), RectHeight(before));
  }
}

TEST_F(MessageBoxTest, ADragShowsAGreyOutlineThatLeavesNothingBehind) {
  // Reads one pixel through the screen context. Without a context it gives the invalid colour, so
  // the comparisons below fail instead of passing by chance.
  auto overlayAt = [](int x, int y) {
    DrawContext* dc = GetScreenContext();
    const ColourRef c = dc ? GetPixelColour(dc, x, y) : kInvalidColour;
    ReleaseScreenContext(dc);
    return c;
  };
  Rect box;
  ColourRef during = 0, after = 0, beside = 0;
  Run(u"Drag me.", MessageBoxModal,
      {[&] {
         box = GetWindowScreenRect(MessageBox.Window);
         const Point p = BoxPoint(20, 4);
         InputPenDown(p.X, p.Y);
       },
       [&] {
         const Point p = BoxPoint(20, 4);
         InputPenMove(p.X, p.Y + 30);
       },
       [&] {
         // The pen moved 30 rows down, so the top edge of the outline lies 30 rows below the box's
         // old top. Column 40 is well inside that edge, away from its corner.
         during = overlayAt(box.Left + 40, box.Top + 30);  // the outline's top edge
         // Ten rows further down is inside the outline and must be black, which shows that just
         // the edge is drawn and not a filled area.
         beside = overlayAt(box.Left + 40, box.Top + 40);
         const Point p = BoxPoint(20, 4);
         InputPenUp(p.X, p.Y + 30);
       },
       [&] { after = overlayAt(box.Left + 40, box.Top + 30); }, [] { TapButton(kMessageBoxOkButton); }});
  EXPECT_EQ(during, MakeColour(128, 128, 128));
  EXPECT_EQ(beside, MakeColour(0, 0, 0));
  EXPECT_EQ(after, MakeColour(0, 0, 0));
  EXPECT_FALSE(Open);
}

TEST_F(MessageBoxTest, ThePenBelowTheTopStripDoesNotDrag) {
  Rect before, after;
  Run(u"Stay.", MessageBoxModal,
      {[&] {
         before = GetWindowScreenRect(MessageBox.Window);
         // Row 16 is below the strip that starts a drag; the drags in the other tests begin at
         // rows 4 and 5.
         const Point p = BoxPoint(20, 16);
         InputPenDown(p.X, p.Y);
         InputPenMove(p.X + 10, p.Y + 30);
         InputPenUp(p.X + 10, p.Y + 30);
       },
       [&] { after = GetWindowScreenRect(MessageBox.Window); }, [] { TapButton(kMessageBoxOkButton); }});
  EXPECT_EQ(after.Top, before.Top);
  EXPECT_EQ(after.Left, before.Left);
}

TEST_F(MessageBoxTest, TheSeatDrawDealsTheWindsFromThePickedTile) {
  const char16_t* winds[] = {u"West", u"South", u"North", u"East"};
  for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[k].SeatWind, winds[k]);
  uint32_t picked = 0;
  Run(u"Pick a tile.", MessageBoxSeatDraw,
      {[&] {
        picked = GetTickCount32();
        // Two tile widths and 3 pixels from the left edge lies in the third tile, which holds
        // "North".
        TapBox(MessageBox.SeatTilesX + 2 * BoxTileWidth() + 3, MessageBox.SeatTilesY + 5);
      }});
  // Player 0 gets the wind of the picked tile and the others follow in wind order: after North
  // come East, South and West. The winds dealt beforehand, from West to East, do not matter beyond
  // the picked one.
  EXPECT_EQ(TextView(PlayerRecords[0].SeatWind), u"North");
  EXPECT_EQ(TextView(PlayerRecords[1].SeatWind), u"East");
  EXPECT_EQ(TextView(PlayerRecords[2].SeatWind), u"South");
  EXPECT_EQ(TextView(PlayerRecords[3].SeatWind), u"West");
  // The box stays open for the pause after the pick before it closes by itself.
  EXPECT_GE(Closed - picked, kSeatDrawPauseMs);
  EXPECT_LT(Closed - picked, kSeatDrawPauseMs + 100);
}

TEST_F(MessageBoxTest, TheSeatDrawIgnoresTapsBesideTheTiles) {
  for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[k].SeatWind, SeatWindKeys[k]);
  bool open = false;
  // The taps fall just past the right end of the four tiles, one pixel to their left and one pixel
  // above them.
  Run(u"Pick a tile.", MessageBoxSeatDraw,
      {[] { TapBox(MessageBox.SeatTilesX + 4 * BoxTileWidth(), MessageBox.SeatTilesY + 5); },
       [] { TapBox(MessageBox.SeatTilesX - 1, MessageBox.SeatTilesY + 5); },
       [] { TapBox(MessageBox.SeatTilesX + 5, MessageBox.SeatTilesY - 1); }, Look(&open)});
  EXPECT_TRUE(open);
  EXPECT_EQ(TextView(PlayerRecords[0].SeatWind), u"East");
  // The row has tiles 0 to 3, so 4 and -1 are the nearest numbers outside it and must leave the
  // winds alone.
  RevealSeatWind(4);  // outside the row: nothing
  RevealSeatWind(-1);
  EXPECT_EQ(TextView(PlayerRecords[0].SeatWind), u"East");
}

TEST_F(MessageBoxTest, TheSeatDrawsFirstEnterOnlyArmsTheSecondPicks) {
  for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[k].SeatWind, SeatWindKeys[k]);
  bool openAfterFirst = false;
  Run(u"Pick a tile.", MessageBoxSeatDraw,
      {[] { InputKey(KeyEnter, false); },  // the key-up of the Enter that opened the box
       Look(&openAfterFirst), [] { InputKeyPress(KeyEnter); }});
  EXPECT_TRUE(openAfterFirst);
  EXPECT_FALSE(Open);
  // Some wind went to player 0 and the others follow it round.
  int first = -1;
  // Which tile Enter picks is not fixed by the test, so it is worked out from the wind player 0
  // received.
  for (int k = 0; k < 4; ++k)
    if (SeatWindKeys[k] == TextView(PlayerRecords[0].SeatWind)) first = k;
  ASSERT_GE(first, 0);
  // The order wraps round: if player 0 holds key 3, player 1 gets key (3 + 1) % 4 = 0.
  for (int k = 1; k < 4; ++k) EXPECT_EQ(TextView(PlayerRecords[k].SeatWind), SeatWindKeys[(first + k) % 4]);
}

TEST_F(MessageBoxTest, TextsTooLongForTheirBuffersAreCut) {
  const std::u16string text(3000, u'w');
  const std::u16string caption(600, u'c');
  std::u16string shownText, shownCaption;
  // The shown texts are copied while the box is open; one character of each capacity goes to the
  // terminator, hence the - 1 below.
  Run(text, MessageBoxModal,
      {[&] {
         shownText = MessageBox.PopupText;
         shownCaption = MessageBox.PopupCaption;
       },
       [] { TapButton(kMessageBoxOkButton); }},
      caption);
  EXPECT_EQ(shownText.size(), kPopupTextCap - 1);
  EXPECT_EQ(shownCaption.size(), kPopupCaptionCap - 1);
  EXPECT_FALSE(Open);
}

TEST_F(MessageBoxTest, ALongButtonTextIsCutToItsCaption) {
  UseLanguageTexts({{410, u"An OK text far longer than any button"}});
  std::u16string caption;
  Run(u"Hello.", MessageBoxModal,
      {[&] { caption = MessageBox.MessageBoxButtonText; }, [] { TapButton(kMessageBoxOkButton); }});
  // The button keeps the first 17 characters of the text.
  EXPECT_EQ(caption, u"An OK text far lo");
}

TEST_F(MessageBoxTest, ScreenshotsOfEveryMode) {
  for (int k = 0; k < 4; ++k) TextCopy(PlayerRecords[k].SeatWind, SeatWindKeys[k]);
  Run(u"You are East. East plays first: discard a tile from your hand.", MessageBoxModal,
      {[this] { Screenshot("message_box_modal"); }, [] { TapButton(kMessageBoxOkButton); }}, u"Zanquil Mah Jong");
  // The prompt brings up the second button for this picture. OK clears it again, so the boxes
  // after it are shown without it.
  SetEndOfHandPrompt(1);
  Run(u"South wins the hand with 240 points.", MessageBoxModal,
      {[this] { Screenshot("message_box_end_of_hand"); }, [] { TapButton(kMessageBoxOkButton); }}, u"Mahjong");
  // The tap closes the notice at once, so the test does not run through its five seconds.
  Run(u"West claims a pung of Red dragons.", MessageBoxAutoClose,
      {[this] { Screenshot("message_box_self_closing"); }, [] { TapBox(100, 30); }}, u"Claim");
  // The last picture can be taken after the pick because the box remains open for its pause, with
  // the drawn seat on show.
  Run(u"Turn over a tile to draw your seat.", MessageBoxSeatDraw,
      {[this] { Screenshot("message_box_seat_draw"); },
       [] { TapBox(MessageBox.SeatTilesX + 5, MessageBox.SeatTilesY + 5); },
       [this] { Screenshot("message_box_seat_drawn"); }},
      u"Seats");
  EXPECT_FALSE(Open);
}
