// Popup menus tracked on the screen and the bottom menu bar: the chosen
// command reaches the owner, greyed items and taps outside choose nothing,
// bar buttons keep their states, captions and rectangles, one bar of an
// owner shows at a time, and buttons show their tips when held or hovered.
#include <gtest/gtest.h>

#include "platform/control_draw.h"
#include "platform/draw.h"
#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/tooltip.h"
#include "tests/platform/ui_fixture.h"

namespace {

class MenuBarTest : public UiTest {
 protected:
  MenuHandle Popup = kNoMenu;
  WindowHandle Owner = kNoWindow;
  void SetUp() override {
    UiTest::SetUp();
    Owner = MakeWindow(0, 26, 240, 268);
    KeepOnly({MsgCommand, MsgNotify});
    Popup = CreatePopupMenu();
    AppendMenuItem(Popup, MenuString, 160, u"Contents");
    AppendMenuItem(Popup, MenuGreyed, 161, u"Quick start");
    AppendMenuItem(Popup, MenuSeparator, 0, u"");
    AppendMenuItem(Popup, MenuChecked, 133, u"What's This?");
  }
  void TearDown() override {
    DestroyMenu(Popup);
    UiTest::TearDown();
  }
  static std::function<void()> TapItem(int position) {
    return [position] {
      Rect r = TrackedPopupItemRect(position);
      ASSERT_FALSE(RectEmpty(r));
      InputTap(r.Left + 5, (r.Top + r.Bottom) / 2);
    };
  }
  std::vector<uint32_t> Commands() {
    Drain();
    std::vector<uint32_t> ids;
    for (auto& m : Of(MsgCommand)) ids.push_back(LowHalf(m.WParam));
    return ids;
  }
};

}  // namespace

TEST_F(MenuBarTest, PopupMenuReturnsTheChosenCommand) {
  Script({TapItem(3)});
  EXPECT_EQ(TrackPopupMenu(Popup, TrackLeftAlign | TrackBottomAlign, 10, 290, Owner), 133u);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{133}));
  EXPECT_EQ(TrackedPopupWindow(), kNoWindow);
  // Greyed items and separators choose nothing; a tap outside dismisses.
  ClearLog();
  Script({TapItem(1), TapItem(2), [] { InputTap(230, 40); }});
  EXPECT_EQ(TrackPopupMenu(Popup, 0, 10, 100, Owner), 0u);
  EXPECT_TRUE(Commands().empty());
  // Keys: down skips the greyed item and the separator.
  Script({[] { InputKeyPress(KeyDown); }, [] { InputKeyPress(KeyDown); }, [] { InputKeyPress(KeyEnter); }});
  EXPECT_EQ(TrackPopupMenu(Popup, TrackReturnCommand, 10, 100, Owner), 133u);
  EXPECT_TRUE(Commands().empty());  // returned, not sent
  Script({[] { InputKeyPress(KeyEscape); }});
  EXPECT_EQ(TrackPopupMenu(Popup, 0, 10, 100, Owner), 0u);
  EXPECT_EQ(CountLiveWindows(), 1);
}

TEST_F(MenuBarTest, PopupPlacedAboveAPointStaysOnTheScreen) {
  Rect seen;
  Script({[&] {
    seen = GetWindowScreenRect(TrackedPopupWindow());
    InputKeyPress(KeyEscape);
  }});
  TrackPopupMenu(Popup, TrackLeftAlign | TrackBottomAlign, 230, 293, Owner);
  EXPECT_EQ(seen.Bottom, 293);
  EXPECT_LE(seen.Right, kScreenWidth);
}

TEST_F(MenuBarTest, BarButtonsSendCommandsAndKeepStates) {
  MenuBarTemplate t;
  MenuBarButton ok{40078, MenuBarText, -1, MenuBarEnabled, 0, u"OK", kNoMenu};
  MenuBarButton rules{40062, MenuBarCheck, -1, MenuBarPressed, 0, u"Rules", kNoMenu};
  MenuBarButton save{102, MenuBarImage, 0, MenuBarDisabled, 0, u"", kNoMenu};
  t.Buttons = {ok, rules, save};
  WindowHandle bar = CreateMenuBarFromTemplate(Owner, t, kNoMenu);
  ASSERT_NE(bar, kNoWindow);
  EXPECT_FALSE(IsWindowShown(bar));
  ShowMenuBar(bar, true);
  Drain();
  Rect r;
  ASSERT_TRUE(GetMenuBarButtonRect(bar, 40078, &r));
  EXPECT_EQ(r.Bottom, kScreenHeight);
  EXPECT_EQ(r.Top, kScreenHeight - kMenuBarHeight);
  InputTap(r.Left + 3, r.Top + 5);
  ASSERT_TRUE(GetMenuBarButtonRect(bar, 40062, &r));
  InputTap(r.Left + 3, r.Top + 5);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{40078, 40062}));
  EXPECT_EQ(GetMenuBarButtonState(bar, 40062), MenuBarEnabled);  // the check button came up
  // A disabled button sends nothing until it is enabled.
  ClearLog();
  ASSERT_TRUE(GetMenuBarButtonRect(bar, 102, &r));
  InputTap(r.Left + 3, r.Top + 5);
  EXPECT_TRUE(Commands().empty());
  SetMenuBarButtonState(bar, 102, MenuBarEnabled);
  InputTap(r.Left + 3, r.Top + 5);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{102}));
  // Captions change and the buttons after them move.
  Rect before, after;
  GetMenuBarButtonRect(bar, 40062, &before);
  SetMenuBarButtonText(bar, 40078, u"A much longer caption");
  GetMenuBarButtonRect(bar, 40062, &after);
  EXPECT_GT(after.Left, before.Left);
  EXPECT_EQ(GetMenuBarButtonText(bar, 40078), u"A much longer caption");
  EXPECT_EQ(GetMenuBarButtonState(bar, 999), -1);
}

TEST_F(MenuBarTest, ATapOnTheBarLeavesTheActiveWindowAsItWas) {
  MenuBarTemplate t;
  t.Buttons = {MenuBarButton{40078, MenuBarText, -1, MenuBarEnabled, 0, u"OK", kNoMenu}};
  WindowHandle bar = CreateMenuBarFromTemplate(Owner, t, kNoMenu);
  ShowMenuBar(bar, true);
  SetActiveWindow(Owner);
  SetFocusWindow(Owner);
  Drain();
  KeepOnly({MsgActivate, MsgCommand});
  Rect r;
  ASSERT_TRUE(GetMenuBarButtonRect(bar, 40078, &r));
  InputTap(r.Left + 3, r.Top + 5);
  Drain();
  EXPECT_EQ(GetActiveWindow(), Owner);
  EXPECT_EQ(GetFocusWindow(), Owner);
  EXPECT_TRUE(Of(MsgActivate).empty());
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{40078}));
}

TEST_F(MenuBarTest, DropDownsOpenTheirPopupOrAskTheOwner) {
  MenuHandle menu = CreatePopupMenu();
  MenuHandle file = CreatePopupMenu();
  AppendMenuItem(file, MenuString, 101, u"New");
  AppendMenuItem(menu, MenuPopup, file, u"File");
  MenuBarTemplate t;
  t.Buttons = {MenuBarButton{40017, MenuBarDropDown, -1, MenuBarEnabled, 0, u"File", kNoMenu},
               MenuBarButton{130, MenuBarDropDown, -1, MenuBarEnabled, 0, u"  ? ", kNoMenu}};
  WindowHandle bar = CreateMenuBarFromTemplate(Owner, t, menu);
  ShowMenuBar(bar, true);
  Drain();
  EXPECT_EQ(GetMenuBarMenu(bar), menu);
  Rect fileRect;
  GetMenuBarButtonRect(bar, 40017, &fileRect);
  Rect popupRect;
  Script({[&] {
            popupRect = GetWindowScreenRect(TrackedPopupWindow());
            TapItem(0)();
          }});
  InputTap(fileRect.Left + 3, fileRect.Top + 5);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{101}));
  EXPECT_EQ(popupRect.Bottom, fileRect.Top - 1);
  EXPECT_EQ(popupRect.Left, fileRect.Left);
  // The "?" has no popup of the bar's: the owner hears of it.
  int asked = 0;
  Recording.Hook = [&](WindowHandle, uint32_t m, uintptr_t, intptr_t l, intptr_t*) {
    if (m == MsgNotify && ParamRecord<NotifyHeader>(l)->Code == kMenuBarNotifyDropDown)
      asked = ParamRecord<NotifyMenuBarDropDown>(l)->ButtonId;
    return false;
  };
  Rect help;
  GetMenuBarButtonRect(bar, 130, &help);
  InputTap(help.Left + 3, help.Top + 5);
  Drain();
  EXPECT_EQ(asked, 130);
  Recording.Hook = nullptr;
  DestroyWindowRecord(bar);
  EXPECT_FALSE(IsMenu(menu));  // the bar's menu goes with it
}

TEST_F(MenuBarTest, OneBarOfAnOwnerShowsAtATime) {
  MenuBarTemplate t;
  t.Buttons = {MenuBarButton{1, MenuBarText, -1, MenuBarEnabled, 0, u"OK", kNoMenu}};
  WindowHandle a = CreateMenuBarFromTemplate(Owner, t, kNoMenu);
  WindowHandle b = CreateMenuBarFromTemplate(Owner, t, kNoMenu);
  ShowMenuBar(a, true);
  EXPECT_EQ(VisibleMenuBar(Owner), a);
  ShowMenuBar(b, true);
  EXPECT_FALSE(IsWindowShown(a));
  EXPECT_EQ(VisibleMenuBar(Owner), b);
  MenuBarButton extra{119, MenuBarDropDown, -1, MenuBarEnabled, 65, u"Resume", kNoMenu};
  ASSERT_TRUE(InsertMenuBarButton(b, 0, extra));
  Rect r;
  GetMenuBarButtonRect(b, 119, &r);
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(RectWidth(r), 65);
  EXPECT_TRUE(DeleteMenuBarButton(b, 119));
  EXPECT_FALSE(HasMenuBarButton(b, 119));
}

TEST_F(MenuBarTest, BarsAreMadeFromModuleResources) {
  std::vector<MenuTemplateItem> items(1);
  items[0].Flags = MenuPopup;
  items[0].Text = u"Tools";
  items[0].Items = {{MenuString, 40068, u"Reset", {}}};
  MenuBarTemplate bar;
  bar.MenuId = 172;
  bar.Buttons = {MenuBarButton{40078, MenuBarText, -1, MenuBarEnabled, 0, u"OK", kNoMenu},
                 MenuBarButton{40066, MenuBarDropDown, -1, MenuBarEnabled, 0, u"Tools", kNoMenu}};
  std::vector<uint8_t> image = BuildModuleImage({{ResMenu, 172, BuildMenuData(items)}, {ResMenuBar, 172, BuildMenuBarData(bar)},
                                                 {ResMenuBar, 9, {1, 0, 0}}});
  ResourceModulePtr module(LoadResourceModuleMemory(image.data(), image.size()));
  ASSERT_TRUE(module);
  WindowHandle w = CreateMenuBar(Owner, module.get(), 172);
  ASSERT_NE(w, kNoWindow);
  EXPECT_EQ(MenuBarButtonCount(w), 2);
  EXPECT_EQ(GetMenuItemText(GetMenuBarMenu(w), 40068, ByCommand), u"Reset");
  EXPECT_EQ(CreateMenuBar(Owner, module.get(), 9), kNoWindow);    // cut short
  EXPECT_EQ(CreateMenuBar(Owner, module.get(), 500), kNoWindow);  // missing
  ShowMenuBar(w, true);
  Drain();
  Rect tools;
  GetMenuBarButtonRect(w, 40066, &tools);
  Script({TapItem(0)});
  InputTap(tools.Left + 3, tools.Top + 5);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{40068}));
}

// --- tooltips of the bar's buttons ------------------------------------------------------------

namespace {

constexpr int kBarTop = kScreenHeight - kMenuBarHeight;

class MenuBarTipTest : public MenuBarTest {
 protected:
  WindowHandle Bar = kNoWindow;
  void SetUp() override {
    MenuBarTest::SetUp();
    MenuBarTemplate t;
    t.Buttons = {MenuBarButton{40017, MenuBarText, -1, MenuBarEnabled, 0, u"File", kNoMenu},
                 MenuBarButton{102, MenuBarImage, 0, MenuBarEnabled, 0, u"", kNoMenu},
                 MenuBarButton{162, MenuBarImage, 1, MenuBarEnabled, 0, u"", kNoMenu},
                 MenuBarButton{116, MenuBarImage, 2, MenuBarDisabled, 0, u"", kNoMenu}};
    Bar = CreateMenuBarFromTemplate(Owner, t, kNoMenu);
    ASSERT_NE(Bar, kNoWindow);
    SetMenuBarButtonTooltip(Bar, 102, u"Save the game");
    SetMenuBarButtonTooltip(Bar, 162, u"Show or hide the compass");
    SetMenuBarButtonTooltip(Bar, 116, u"Pause or resume the game");
    ShowMenuBar(Bar, true);
    Drain();
  }
  Point Centre(int id) {
    Rect r;
    EXPECT_TRUE(GetMenuBarButtonRect(Bar, id, &r));
    return Point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // The input so far is taken, then time passes.
  void Pass(uint32_t ms) {
    Drain();
    AdvanceVirtualClock(ms);
    Drain();
  }
  // The tip that shows lies on the screen above the bar, clear of every button.
  void ExpectTipAboveTheBar() {
    const Rect tip = ShownTooltipRect();
    EXPECT_GE(tip.Left, 0);
    EXPECT_LE(tip.Right, kScreenWidth);
    EXPECT_GE(tip.Top, kTopStripHeight);
    EXPECT_LE(tip.Bottom, kBarTop);
    EXPECT_GT(RectWidth(tip), 0);
    for (int id : {40017, 102, 162, 116}) {
      Rect r;
      GetMenuBarButtonRect(Bar, id, &r);
      EXPECT_TRUE(RectEmpty(IntersectRect(tip, r))) << id;
    }
  }
};

}  // namespace

// The stylus held on a button: its tip after the delay, gone when the pen
// comes up; the tap does what it did without the tip.
TEST_F(MenuBarTipTest, AHeldButtonShowsItsTipAndTheTapStillActs) {
  struct Case {
    int Id;
    std::u16string Tip;
    std::vector<uint32_t> Sent;
  } const cases[] = {
      {102, u"Save the game", {102}},
      {162, u"Show or hide the compass", {162}},
      {116, u"Pause or resume the game", {}},  // disabled: the tip, no command
      {40017, u"", {40017}},                   // no tip of its own
  };
  for (const Case& c : cases) {
    ClearLog();
    const Point p = Centre(c.Id);
    InputPenDown(p.X, p.Y);
    Pass(kTooltipDelayMs - 1);
    EXPECT_FALSE(IsTooltipShown()) << c.Id;
    Pass(1);
    EXPECT_EQ(ShownTooltipText(), c.Tip) << c.Id;
    if (!c.Tip.empty()) ExpectTipAboveTheBar();
    InputPenUp(p.X, p.Y);
    Drain();
    EXPECT_FALSE(IsTooltipShown()) << c.Id;
    EXPECT_EQ(Commands(), c.Sent) << c.Id;
    Pass(kTooltipDelayMs * 4);
    EXPECT_FALSE(IsTooltipShown()) << c.Id;  // it does not come back after the pen is up
    EXPECT_EQ(GetPenCapture(), kNoWindow);
  }
  // A quick tap shows no tip at all.
  ClearLog();
  const Point save = Centre(102);
  InputTap(save.X, save.Y);
  Pass(kTooltipDelayMs * 4);
  EXPECT_FALSE(IsTooltipShown());
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{102}));
}

TEST_F(MenuBarTipTest, TheTipGoesWhenThePenMovesOff) {
  struct Case {
    Point To;
    const char* What;
  } const cases[] = {
      {Centre(162), "onto the next button"},
      {Point{120, 200}, "off the bar"},
      {Point{Centre(102).X, kBarTop - 10}, "up into the tip's own place"},
  };
  for (const Case& c : cases) {
    ClearLog();
    const Point p = Centre(102);
    InputPenDown(p.X, p.Y);
    Pass(kTooltipDelayMs);
    ASSERT_TRUE(IsTooltipShown()) << c.What;
    InputPenMove(c.To.X, c.To.Y);
    Drain();
    EXPECT_FALSE(IsTooltipShown()) << c.What;
    Pass(kTooltipDelayMs * 4);
    EXPECT_FALSE(IsTooltipShown()) << c.What;  // the pen resting elsewhere brings none
    InputPenUp(c.To.X, c.To.Y);
    EXPECT_TRUE(Commands().empty()) << c.What;  // released off the button: nothing, as ever
  }
}

// A desktop mouse resting over a button shows its tip after the delay; the
// tip follows the mouse from button to button and goes when it leaves.
TEST_F(MenuBarTipTest, TheMouseRestingOverAButtonShowsItsTip) {
  const Point save = Centre(102), compass = Centre(162);
  InputHover(save.X, save.Y);
  Pass(kTooltipDelayMs - 1);
  EXPECT_FALSE(IsTooltipShown());
  InputHover(save.X + 1, save.Y);  // small moves on the button do not start it again
  Pass(1);
  EXPECT_EQ(ShownTooltipText(), u"Save the game");
  ExpectTipAboveTheBar();
  InputHover(compass.X, compass.Y);
  Drain();
  EXPECT_FALSE(IsTooltipShown());
  Pass(kTooltipDelayMs);
  EXPECT_EQ(ShownTooltipText(), u"Show or hide the compass");
  const Rect tip = ShownTooltipRect();
  Rect r;
  GetMenuBarButtonRect(Bar, 162, &r);
  EXPECT_EQ(tip.Left, r.Left);
  // Off the bar, off the screen, onto a button without a tip: gone.
  for (int way = 0; way < 3; ++way) {
    InputHover(compass.X, compass.Y - 1);
    Pass(kTooltipDelayMs);
    ASSERT_TRUE(IsTooltipShown()) << way;
    if (way == 0) InputHover(120, 100);
    if (way == 1) InputHoverEnd();
    if (way == 2) InputHover(Centre(40017).X, Centre(40017).Y);
    Pass(kTooltipDelayMs * 4);
    EXPECT_FALSE(IsTooltipShown()) << way;
  }
  // No tips while a window holds the pen.
  SetPenCapture(Owner);
  InputHover(save.X, save.Y);
  Pass(kTooltipDelayMs * 4);
  EXPECT_FALSE(IsTooltipShown());
  ReleasePenCapture();
}

TEST_F(MenuBarTipTest, AClickUnderTheMousesTipActsOnceAndTheTipStaysAway) {
  const Point save = Centre(102);
  InputHover(save.X, save.Y);
  Pass(kTooltipDelayMs);
  ASSERT_TRUE(IsTooltipShown());
  ClearLog();
  InputTap(save.X, save.Y);
  Drain();
  EXPECT_FALSE(IsTooltipShown());
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{102}));
  InputHover(save.X, save.Y + 1);
  Pass(kTooltipDelayMs * 4);
  EXPECT_FALSE(IsTooltipShown());
}

// The tip is no window: a tap where it shows reaches the window below, and
// it goes with its bar.
TEST_F(MenuBarTipTest, TheTipTakesNoInputAndGoesWithItsBar) {
  const Point save = Centre(102);
  InputHover(save.X, save.Y);
  Pass(kTooltipDelayMs);
  const Rect tip = ShownTooltipRect();
  ASSERT_FALSE(RectEmpty(tip));
  // The screen shows it over the owner.
  const Surface* screen = GetScreenSurface();
  EXPECT_EQ(SurfacePixel(screen, tip.Left, tip.Top) & 0xFFFFFF,
            ColourToPixel(GetSystemColour(SysInfoText)) & 0xFFFFFF);
  EXPECT_EQ(SurfacePixel(screen, tip.Left + 1, tip.Top + 1) & 0xFFFFFF,
            ColourToPixel(GetSystemColour(SysInfoBackground)) & 0xFFFFFF);
  KeepOnly({MsgPenDown});
  InputTap(tip.Left + 2, tip.Top + 2);
  Drain();
  ASSERT_EQ(Of(MsgPenDown).size(), 1u);
  EXPECT_EQ(Of(MsgPenDown)[0].Window, Owner);
  // Hidden with the bar, and never shown by a timer that runs out while it is hidden.
  InputHover(save.X, save.Y);
  Pass(kTooltipDelayMs);
  ASSERT_TRUE(IsTooltipShown());
  ShowMenuBar(Bar, false);
  EXPECT_FALSE(IsTooltipShown());
  ShowMenuBar(Bar, true);
  EXPECT_FALSE(IsTooltipShown());  // it does not come back with the bar
  InputHover(120, 100);
  InputHover(save.X, save.Y);
  Pass(kTooltipDelayMs);
  ASSERT_TRUE(IsTooltipShown());
  // Another bar of the owner takes the place of this one.
  WindowHandle other = CreateMenuBarFromTemplate(Owner, MenuBarTemplate{}, kNoMenu);
  ShowMenuBar(other, true);
  EXPECT_FALSE(IsTooltipShown());
  ShowMenuBar(Bar, true);
  EXPECT_FALSE(IsTooltipShown());
  DestroyWindowRecord(other);
  InputHover(Centre(162).X, Centre(162).Y);
  Drain();
  ShowMenuBar(Bar, false);
  Pass(kTooltipDelayMs);
  ShowMenuBar(Bar, true);
  EXPECT_FALSE(IsTooltipShown());
  InputHover(save.X, save.Y);
  Pass(kTooltipDelayMs);
  ASSERT_TRUE(IsTooltipShown());
  DestroyWindowRecord(Bar);
  EXPECT_FALSE(IsTooltipShown());
}

TEST(MenuBarTipPlace, TipsStayOnTheScreenAboveTheirButton) {
  struct Case {
    Rect Anchor;
    std::u16string Text;
    bool Wraps;
  } const cases[] = {
      {{2, kBarTop, 30, kScreenHeight}, u"Save", false},
      {{212, kBarTop, 240, kScreenHeight}, u"Show or hide the compass", false},  // moved left to fit
      {{100, kBarTop, 128, kScreenHeight},
       u"A very long explanation of what this button does, longer than the whole screen is wide", true},
  };
  for (const Case& c : cases) {
    const Rect r = PlaceTooltip(c.Text, c.Anchor);
    const std::string what(c.Text.begin(), c.Text.end());
    EXPECT_GE(r.Left, 0) << what;
    EXPECT_LE(r.Right, kScreenWidth) << what;
    EXPECT_GE(r.Top, kTopStripHeight) << what;
    EXPECT_LE(r.Bottom, c.Anchor.Top) << what;
    EXPECT_GT(RectHeight(r), 0) << what;
    if (c.Anchor.Left + RectWidth(r) <= kScreenWidth) {
      EXPECT_EQ(r.Left, c.Anchor.Left) << what;
    }
    EXPECT_EQ(RectHeight(r) > 20, c.Wraps) << what;
  }
}

// A bar keeps its buttons' widths while they fit; a fuller one squeezes its
// spare room so that every button stays whole on the screen, in order.
TEST_F(MenuBarTest, ButtonsStayWholeOnTheScreen) {
  auto text = [](int id, std::u16string caption, int width = 0) {
    return MenuBarButton{id, MenuBarDropDown, -1, MenuBarEnabled, width, std::move(caption), kNoMenu};
  };
  auto image = [](int id) { return MenuBarButton{id, MenuBarImage, 0, MenuBarEnabled, 0, u"", kNoMenu}; };
  struct Case {
    const char* What;
    std::vector<MenuBarButton> Buttons;
    bool Squeezed;
  } const cases[] = {
      {"room to spare", {text(1, u"OK"), text(2, u"Cancel"), text(3, u" ? ")}, false},
      {"a fixed width and a caption", {text(119, u"Resume", 65), text(1, u"Hide"), text(3, u" ? ")}, false},
      {"four drop-downs and three images",
       {text(1, u"File"), text(2, u"Game"), text(3, u"Options"), text(4, u" ? "), image(5), image(6), image(7)},
       true},
      {"long captions",
       {text(1, u"Preferences"), text(2, u"Statistics"), text(3, u"Options"), image(5), image(6)}, true},
  };
  for (const Case& c : cases) {
    MenuBarTemplate t;
    t.Buttons = c.Buttons;
    WindowHandle bar = CreateMenuBarFromTemplate(Owner, t, kNoMenu);
    ASSERT_NE(bar, kNoWindow) << c.What;
    int natural = 0, right = 0;
    for (const MenuBarButton& b : c.Buttons) {
      Rect r;
      ASSERT_TRUE(GetMenuBarButtonRect(bar, b.Id, &r)) << c.What;
      EXPECT_EQ(r.Left, right) << c.What << ": button " << b.Id << " follows the one before";
      EXPECT_LE(r.Right, kScreenWidth) << c.What << ": button " << b.Id;
      const int least = b.Width > 0 ? b.Width
                        : b.Kind == MenuBarImage ? 22
                                                 : ControlTextWidth(DefaultControlFont(), b.Text) + 6;
      EXPECT_GE(RectWidth(r), least) << c.What << ": button " << b.Id << " is cut";
      natural += b.Width > 0 ? b.Width
                 : b.Kind == MenuBarImage ? 28
                                          : std::max(36, ControlTextWidth(DefaultControlFont(), b.Text) + 16);
      right = r.Right;
    }
    EXPECT_EQ(natural > kScreenWidth, c.Squeezed) << c.What;
    if (!c.Squeezed) {
      EXPECT_EQ(right, natural) << c.What << ": widths kept";
    }
    for (int i = 0; i < static_cast<int>(c.Buttons.size()); ++i)
      EXPECT_EQ(GetMenuBarButtonId(bar, i), c.Buttons[static_cast<size_t>(i)].Id) << c.What;
    EXPECT_EQ(GetMenuBarButtonId(bar, static_cast<int>(c.Buttons.size())), -1) << c.What;
    DestroyWindowRecord(bar);
  }
}
