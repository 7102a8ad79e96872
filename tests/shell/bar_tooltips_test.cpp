// The tips of the main bar's Save, compass and Pause buttons in the running
// program: their texts, the mouse resting over them, the stylus held on
// them, and the tap that still does what it did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/seam_view.h"
#include "engine/ui_text.h"
#include "platform/menubar.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/tooltip.h"
#include "shell/menus.h"
#include "tests/shell/shell_fixture.h"

namespace {

std::u16string Ui(uint32_t number) {
  char16_t text[kMaxTooltipText] = {};
  LoadUiString(number, text);
  return std::u16string(TextView(text));
}

std::string Shot(const char* name) {
  const char* dir = std::getenv("ZQ_SHOT_DIR");
  return dir ? "shot " + std::string(dir) + "/" + name + "\n" : std::string();
}

class BarTooltipsTest : public ShellTest {
 protected:
  Rect Button(int id) {
    Rect r;
    EXPECT_TRUE(GetMenuBarButtonRect(Shell.Bars[BarMain], id, &r)) << id;
    return r;
  }
  std::string At(int id) {
    const Rect r = Button(id);
    return std::to_string((r.Left + std::min(r.Right, kScreenWidth)) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2);
  }
  void ExpectTipOver(int id) {
    const Rect tip = ShownTooltipRect(), button = Button(id);
    EXPECT_GE(tip.Left, 0);
    EXPECT_LE(tip.Right, kScreenWidth);
    EXPECT_GE(tip.Top, kTopStripHeight);
    EXPECT_LE(tip.Bottom, button.Top);  // the bar and its buttons stay clear
  }
};

TEST_F(BarTooltipsTest, TheImageButtonsNameThemselvesWhenTheMouseRestsOverThem) {
  Start();
  struct Case {
    int Id;
    uint32_t Text;
    const char* Shot;
  } const cases[] = {
      {CmdSave, 576, "bar_tip_save.png"}, {CmdCompass, 577, "bar_tip_compass.png"}, {CmdPause, 589, "bar_tip_pause.png"}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetMenuBarButtonTooltip(Shell.Bars[BarMain], c.Id), Ui(c.Text));
    Run("hover " + At(c.Id) + "\nwait " + std::to_string(kTooltipDelayMs - 50) + "\n");
    EXPECT_FALSE(IsTooltipShown()) << c.Id;
    Run("wait 100\n" + Shot(c.Shot));
    EXPECT_EQ(ShownTooltipText(), Ui(c.Text)) << c.Id;
    ExpectTipOver(c.Id);
    Run("hover 120 150\nwait 10\n");
    EXPECT_FALSE(IsTooltipShown()) << c.Id;
  }
  // The menus' buttons have none.
  for (int id : {int(BarButtonFile), int(BarButtonGame), int(BarButtonOptions), int(CmdWhatsThis)}) {
    EXPECT_TRUE(GetMenuBarButtonTooltip(Shell.Bars[BarMain], id).empty()) << id;
    Run("hover " + At(id) + "\nwait 1000\n");
    EXPECT_FALSE(IsTooltipShown()) << id;
  }
}

// Held on the compass button, the stylus brings its tip; coming up, the tip
// goes and the compass shows, as a tap shows it.
TEST_F(BarTooltipsTest, AHeldCompassButtonShowsItsTipAndStillTogglesTheCompass) {
  Start();
  NewGameToHumanTurn();
  Run("wait 4000\n");  // the deal's compass goes
  ASSERT_FALSE(IsCompassShown());
  const Rect r = Button(CmdCompass);
  const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  InputPenDown(x, y);
  Run("wait " + std::to_string(kTooltipDelayMs + 10) + "\n" + Shot("bar_tip_held_compass.png"));
  EXPECT_EQ(ShownTooltipText(), Ui(577));
  ExpectTipOver(CmdCompass);
  EXPECT_FALSE(IsCompassShown());  // nothing happens before the pen comes up
  InputPenUp(x, y);
  Run("wait 50\n");
  EXPECT_FALSE(IsTooltipShown());
  EXPECT_TRUE(IsCompassShown());
  Run("tap " + At(CmdCompass) + "\nwait 50\n");
  EXPECT_FALSE(IsCompassShown());
  EXPECT_FALSE(IsTooltipShown());
  // Moved off the button before it comes up: the tip goes and nothing is done.
  InputPenDown(x, y);
  Run("wait " + std::to_string(kTooltipDelayMs + 10) + "\n");
  ASSERT_TRUE(IsTooltipShown());
  InputPenMove(x, y - 40);
  Run("wait 10\n");
  EXPECT_FALSE(IsTooltipShown());
  InputPenUp(x, y - 40);
  Run("wait 50\n");
  EXPECT_FALSE(IsCompassShown());
}

}  // namespace
