// The dealer's fourteenth tile on the human's first turn as East: how it
// stands in the row while it is selected and after another choice.
#include <string>

#include "engine/game_state.h"
#include "engine/tile_lists.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/input.h"
#include "tests/shell/shell_fixture.h"
#include "view/dc_slots.h"

namespace {

class DealersFourteenthTest : public ShellTest {
 protected:
  // The screen point of a client point (the client area starts 26 pixels down).
  static std::string At(int x, int clientY) { return std::to_string(x) + " " + std::to_string(26 + clientY); }
  static int PlaceX(int index) { return kHandRowX + kTileWidth * index + kTileWidth / 2; }
};

}  // namespace

// As East the human's first turn starts with the dealer's fourteenth tile
// selected at place 13: it is shown raised, and choosing another tile puts it
// back level into the row (never below it).
TEST_F(DealersFourteenthTest, TheDealersFourteenthIsRaisedAndAnotherChoiceLowersItIntoTheRow) {
  Start({}, 5);
  NewGameToHumanTurn();
  ASSERT_EQ(TextView(PlayerRecords[0].SeatWind), u"East");
  ASSERT_EQ(Game.SelectedHandIndex, 13);
  // Rows [top, top + 5) at place 13: the table's own background there, or not.
  auto bandIsBackground = [](int top) {
    ComposeScreen();
    const int x0 = kHandRowX + kTileWidth * 13;
    for (int y = top; y < top + 5; ++y)
      for (int x = x0; x < x0 + kTileWidth; ++x)
        if (SurfacePixel(GetScreenSurface(), x, 26 + y) != SurfacePixel(DcSlots[CleanBackground].Bitmap, x, y))
          return false;
    return true;
  };
  EXPECT_FALSE(bandIsBackground(kHandRowY - 5));  // raised
  EXPECT_TRUE(bandIsBackground(kHandRowY + kTileHeight - 5));
  Run("tap " + At(PlaceX(0), kHandRowY + 10) + "\n");
  ASSERT_EQ(Game.SelectedHandIndex, 0);
  EXPECT_TRUE(bandIsBackground(kHandRowY - 5));  // level again, its top in the row
  EXPECT_FALSE(bandIsBackground(kHandRowY));
  EXPECT_TRUE(bandIsBackground(kHandRowY + kTileHeight));
}
