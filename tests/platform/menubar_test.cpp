// Popup menus tracked on the screen and the bottom menu bar: the chosen
// command reaches the owner, greyed items and taps outside choose nothing,
// bar buttons keep their states, captions and rectangles, and one bar of an
// owner shows at a time.
#include <gtest/gtest.h>

#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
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
