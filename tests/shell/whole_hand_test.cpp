// A whole hand played through the program as a person plays it: the New
// command, then at each of the human's turns a double tap on a hand tile,
// until the hand ends.
#include <string>
#include <vector>

#include "engine/rules.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/input.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The player reads the hand's points and taps OK on the top strip.
class WholeHandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Each points dialog is answered once.
    NestedIdle = [this] {
      const WindowHandle points = Shell.PointsDialogWindow;
      if (points == kNoWindow || points == Answered || !IsWindowVisible(points)) return false;
      Answered = points;
      InputTap((kTopStripOkRect.Left + kTopStripOkRect.Right) / 2, (kTopStripOkRect.Top + kTopStripOkRect.Bottom) / 2);
      return true;
    };
  }
  WindowHandle Answered = kNoWindow;
};

std::u16string HandTile(int index) {
  const int n = ListCount(0, HandLists[0]);
  if (index == n) return std::u16string(TextView(Game.HumanDrawnTile));
  char16_t code[kTileCodeCap] = {};
  ListGetText(0, HandLists[0], index, code);
  return std::u16string(TextView(code));
}

// The screen point of hand tile `index` (the client area starts 26 pixels down).
std::string DoubleTapOn(int index) {
  const int x = kHandRowX + kTileWidth * index + kTileWidth / 2;
  const int y = 26 + kHandRowY + kTileHeight / 2;
  return "double " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

}  // namespace

TEST_F(WholeHandTest, DoubleTapsDiscardTheTappedTilesUntilTheHandEnds) {
  for (uint32_t seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    Start({}, seed);
    Run("command 111\nkey Enter\n");
    ASSERT_EQ(Game.NoGameInProgress, 0);
    const int hand = Game.HandNumber;
    const int32_t initial = Settings.Rules.InitialPoints;
    std::vector<std::u16string> tapped, discarded;
    for (int turn = 0; turn < 200 && Game.HandNumber == hand && !Game.NoGameInProgress; ++turn) {
      Run("until-human-turn\n");
      if (Game.HandNumber != hand || Game.CurrentSeat != 0) break;
      const int count = ListCount(0, HandLists[0]) + (Game.HumanDrawnTile[0] ? 1 : 0);
      ASSERT_GT(count, 0);
      // The engine raises the drawn tile for him; a double tap on a raised
      // tile would discard it and then hurry the next player, so the tap
      // goes to a tile that is not raised.
      int index = (turn * 5) % count;
      if (index == Game.SelectedHandIndex) index = (index + 1) % count;
      tapped.push_back(HandTile(index));
      Run(DoubleTapOn(index));
      ASSERT_NE(Game.CurrentSeat, 0) << "the double tap did not discard";
      discarded.push_back(std::u16string(TextView(Game.PendingDiscard)));
    }
    Run("until-human-turn\n");
    EXPECT_NE(Game.HandNumber, hand) << "the hand did not end";
    EXPECT_FALSE(tapped.empty());
    EXPECT_EQ(discarded, tapped);
    int64_t sum = 0;
    for (int p = 0; p < 4; ++p) sum += PlayerRecords[p].Score;
    EXPECT_EQ(sum, 4 * static_cast<int64_t>(initial));
    EXPECT_EQ(End(), 0);
  }
}
