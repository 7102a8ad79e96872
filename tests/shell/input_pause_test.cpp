// The table's input as the player gives it: taps on the hand and beside it,
// the direction keys, a hardware button's claim, Pause, losing and regaining
// the focus, event sounds with Sound off, and the help page's anchors.
#include <fstream>
#include <iterator>
#include <string>

#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/launch.h"
#include "platform/message.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/event_sounds.h"
#include "shell/hardware_buttons.h"
#include "shell/help.h"
#include "shell/input.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Layout constants count from the client area, while tap commands take screen points, so every tap
// goes through At: client y 100 becomes screen y 126, and x stays as it is.
class InputTest : public ShellTest {
 protected:
  static int HandCount() { return ListCount(0, HandLists[0]); }
  // The screen point of hand place `index` (the client area starts 26 pixels down).
  static std::string At(int x, int clientY) { return std::to_string(x) + " " + std::to_string(26 + clientY); }
  // The middle of a place, half a tile in from its left edge, so that a tap there cannot fall on a
  // neighbour.
  static int PlaceX(int index) { return kHandRowX + kTileWidth * index + kTileWidth / 2; }
};

}  // namespace

TEST_F(InputTest, ATapJustRightOfTheDrawnTileSelectsNothing) {
  Start();
  NewGameToHumanTurn();
  ASSERT_NE(Game.HumanDrawnTile[0], 0);
  // The drawn tile lies outside the counted list and takes one more place after it: 13 counted
  // tiles give 14 places, with indexes 0 to 13.
  const int places = HandCount() + 1;
  const int selected = Game.SelectedHandIndex;
  Run("tap " + At(kHandRowX + kTileWidth * places, kHandRowY + 10) + "\n");
  EXPECT_EQ(Game.SelectedHandIndex, selected);
  // A place owns its left edge but not its right: the first pixel past the row gives -1, and one
  // pixel less gives the last index.
  EXPECT_EQ(HandIndexAt(kHandRowX + kTileWidth * places), -1);
  EXPECT_EQ(HandIndexAt(kHandRowX + kTileWidth * places - 1), places - 1);
  EXPECT_EQ(HandIndexAt(kHandRowX - 1), -1);
  // A tap on the first tile raises it.
  Run("tap " + At(PlaceX(0), kHandRowY + 10) + "\n");
  EXPECT_EQ(Game.SelectedHandIndex, 0);
}

TEST_F(InputTest, LeftOnTheFirstTileWrapsToTheLastAndARepeatDoesNothing) {
  Start();
  NewGameToHumanTurn();
  // Home fixes the selection at 0, the one place from which Left has to wrap.
  Run("key Home\n");
  ASSERT_EQ(Game.SelectedHandIndex, 0);
  Run("key Left\n");
  EXPECT_EQ(Game.SelectedHandIndex, LastHandIndex());
  Run("key Right\n");
  EXPECT_EQ(Game.SelectedHandIndex, 0);
  // An auto-repeated Left leaves the selection where it is.
  PostWindowMessage(Shell.MainWindow, MsgKeyDown, KeyLeft, MakeKeyData(0, true));
  // Posting only queues the message, so the wait gives the program time to handle it. Had the
  // repeat counted as a press, the selection would have wrapped from 0 to the last tile.
  Run("wait 10\n");
  EXPECT_EQ(Game.SelectedHandIndex, 0);
  Run("key Down\n");
  EXPECT_EQ(Game.SelectedHandIndex, -1);
}

TEST_F(InputTest, DiscardOrClaimOnAComputersTurnClaimsTheShownDiscard) {
  Start();
  NewGameToHumanTurn();
  Run("key Home\nkey Action\n");  // the human discards tile 0
  ASSERT_NE(Game.CurrentSeat, 0);
  // When a computer player's discard is shown, button 1 (action 8) claims it.
  Settings.AppButtons[0] = ActionDiscardOrClaim;
  ReRegisterHardwareButtons();
  // True only while a discard is pending and the mark of seat 1, 2 or 3 is shown; seat 0 is the
  // human, whose own discard does not count.
  auto shownComputerDiscard = [] {
    if (Game.PendingDiscard[0] == 0) return false;
    for (int seat = 1; seat < 4; ++seat)
      if (Game.LastDiscardMarks[seat].Shown) return true;
    return false;
  };
  // Short steps stop close to the moment the discard appears, while it can still be claimed. The
  // limit of 400 steps of 50 ends the test if none ever comes.
  for (int i = 0; i < 400 && !shownComputerDiscard(); ++i) Run("wait 50\n");
  ASSERT_TRUE(shownComputerDiscard());
  // Cleared first, so that a 1 afterwards can only come from the button's action.
  Game.HumanClaimRequested = 0;
  RunHardwareButtonAction(0);
  EXPECT_EQ(Game.HumanClaimRequested, 1);
  EXPECT_EQ(Game.TurnTickDue, 1);
}

TEST_F(InputTest, WithPauseOnTheGameTakesNoStep) {
  Start();
  NewGameToHumanTurn();
  Run("key Home\nkey Action\n");
  ASSERT_NE(Game.CurrentSeat, 0);
  Run("command 116\n");
  ASSERT_EQ(IsMenuItemChecked(CmdPause), 1);
  const std::string paused = DriveStateLine();
  Run("wait 60000\n");
  EXPECT_EQ(DriveStateLine(), paused);
  // The same command switches Pause off again. The equally long wait must now change the state,
  // which shows that the unchanged line above was due to Pause and not to an idle game.
  Run("command 116\nwait 60000\n");
  EXPECT_EQ(IsMenuItemChecked(CmdPause), 0);
  EXPECT_NE(DriveStateLine(), paused);
}

TEST_F(InputTest, LosingTheFocusPausesAndComingBackResumes) {
  Start();
  NewGameToHumanTurn();
  InputApplicationFocus(false);
  Run("wait 10\n");
  EXPECT_EQ(IsMenuItemChecked(CmdPause), 1);
  InputApplicationFocus(true);
  Run("wait 10\n");
  EXPECT_EQ(IsMenuItemChecked(CmdPause), 0);
  // Paused by the player first: coming back leaves the game paused.
  Run("command 116\n");
  // The check mark looks the same for both kinds of pause, so regaining the focus must tell a
  // pause made by losing it from one the player chose.
  InputApplicationFocus(false);
  InputApplicationFocus(true);
  Run("wait 10\n");
  EXPECT_EQ(IsMenuItemChecked(CmdPause), 1);
}

TEST_F(InputTest, WithSoundOffNoEventMakesASound) {
  Start();
  ClearRecordedSounds();
  SetMenuItemChecked(CmdSound, 0);
  // The loop relies on the sound ids being consecutive, and tries each with the wait flag off and
  // on.
  for (int id = SoundTileClick; id <= SoundGameEnd; ++id)
    for (int wait = 0; wait < 2; ++wait) EXPECT_EQ(PlayEventSound(id, 0, wait), 0) << id;
  int played = 0;
  // Only play requests are counted, so other recorded requests do not fail the test.
  for (const RecordedSound& r : RecordedSounds()) played += r.Request == SoundRequestPlay ? 1 : 0;
  EXPECT_EQ(played, 0);
  // The rows of the sound list and their ids.
  EXPECT_EQ(SoundIdForRow(0), SoundPair);
  // Rows 0 to 11 have sounds; a row on either side of them gives -1.
  EXPECT_EQ(SoundIdForRow(11), SoundFaultyOut);
  EXPECT_EQ(SoundIdForRow(12), -1);
  EXPECT_EQ(SoundIdForRow(-1), -1);
  EXPECT_EQ(ThemeSoundPath(SoundSplash), u"");
  EXPECT_EQ(ThemeSoundPath(SoundGameEnd), u"");
}

TEST_F(InputTest, HelpOpensTheLanguagesPageAtItsAnchorAndRefusesOddCodes) {
  Start();
  ClearRecordedLaunches();
  Run("command 161\n");
  ASSERT_FALSE(RecordedLaunches().empty());
  // The address is the last launch argument; the check for an empty list keeps back() from being
  // called on it.
  const std::string address = RecordedLaunches().back().Args.empty() ? "" : RecordedLaunches().back().Args.back();
  EXPECT_NE(address.find("zanquiceENG.htm#quickstart1"), std::string::npos) << address;
  SetHelpFilePath(u"../x");
  EXPECT_EQ(TextView(Shell.HelpFilePath), u"\\Windows\\Help\\Zanqui\\zanquiceENG.htm");
  SetHelpFilePath(u"FIN");
  EXPECT_EQ(TextView(Shell.HelpFilePath), u"\\Windows\\Help\\Zanqui\\zanquiceFIN.htm");
}

TEST(HelpPage, HoldsEveryAnchorTheProgramOpens) {
  std::ifstream in(std::string(ZQ_BIN_DIR) + "/Help/Zanqui/zanquiceENG.htm");
  ASSERT_TRUE(in) << "the help page is not installed";
  const std::string page((std::istreambuf_iterator<char>(in)), {});
  // The search includes both quotes around the id, so a longer id that merely begins with the
  // anchor's name does not pass for it.
  for (const char* anchor :
       {"Main_Contents", "quickstart1", "dlgabout", "dlgpoints", "dlgpref1", "dlgpref2", "dlgpref3", "dlgpref4",
        "dlgpref5", "dlgpref6", "dlgrules", "dlgstatistics", "dlgnewgame", "dlgbuttons", "dlglanguage", "dlglimit",
        "dlgkong", "dlgtileclaimed", "dlgsavepreset", "dlgrenamepreset"})
    EXPECT_NE(page.find(std::string("id=\"") + anchor + "\""), std::string::npos) << anchor;
}
