// Menus changed at run time: items inserted before an id, removed, checked
// and greyed, looked up inside submenus.
#include <gtest/gtest.h>

#include "platform/menu.h"

namespace {

// Gives each test a fresh popup menu of three commands and a separator, then changes it by command
// id or by position and reads it back. Ids lists the items in order, so one comparison checks the
// whole layout. TearDown destroys Game, so a test that hangs it under another menu must detach it
// before destroying that menu.
struct MenuFixture : ::testing::Test {
  MenuHandle Game = kNoMenu;
  void SetUp() override {
    Game = CreatePopupMenu();
    AppendMenuItem(Game, MenuString, 111, u"New game");
    AppendMenuItem(Game, MenuString, 113, u"End game");
    AppendMenuItem(Game, MenuSeparator, 0, u"");
    AppendMenuItem(Game, MenuString, 116, u"Pause");
  }
  void TearDown() override { DestroyMenu(Game); }
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (int i = 0; i < MenuItemCount(Game); ++i) ids.push_back(MenuItemId(Game, i));
    return ids;
  }
};

}  // namespace

TEST_F(MenuFixture, InsertBeforeAnIdAndRemove) {
  EXPECT_TRUE(InsertMenuItem(Game, 116, ByCommand, MenuString, 114, u"Undo"));
  EXPECT_TRUE(InsertMenuItem(Game, 116, ByCommand, MenuSeparator, 0, u""));
  // Separators were added with id 0 but report 0xFFFFFFFF.
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{111, 113, 0xFFFFFFFF, 114, 0xFFFFFFFF, 116}));
  EXPECT_TRUE(RemoveMenuItem(Game, 114, ByCommand));
  // With 114 gone the separators stand at positions 2 and 3, so this removes the one inserted
  // above.
  EXPECT_TRUE(RemoveMenuItem(Game, 3, ByPosition));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{111, 113, 0xFFFFFFFF, 116}));
  EXPECT_FALSE(RemoveMenuItem(Game, 114, ByCommand));
  // Inserting before an absent item appends.
  EXPECT_TRUE(InsertMenuItem(Game, 999, ByCommand, MenuString, 117, u"Ready"));
  EXPECT_EQ(MenuItemId(Game, 4), 117u);
}

TEST_F(MenuFixture, ChecksAndGreyingAreLiveStates) {
  // The return value is the previous check state: 0 here, MenuChecked when the mark is taken off
  // again.
  EXPECT_EQ(CheckMenuItem(Game, 116, ByCommand, true), 0);
  EXPECT_EQ(GetMenuItemFlags(Game, 116, ByCommand) & MenuChecked, static_cast<int>(MenuChecked));
  EXPECT_EQ(CheckMenuItem(Game, 116, ByCommand, false), static_cast<int>(MenuChecked));
  EXPECT_EQ(EnableMenuItem(Game, 113, ByCommand, false), 0);
  EXPECT_EQ(GetMenuItemFlags(Game, 113, ByCommand), static_cast<int>(MenuGreyed));
  EXPECT_EQ(CheckMenuItem(Game, 999, ByCommand, true), -1);
  EXPECT_EQ(GetMenuItemFlags(Game, 999, ByCommand), kMenuItemNotFound);
}

TEST_F(MenuFixture, CommandsAreFoundInsideSubmenus) {
  MenuHandle bar = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuItem(bar, MenuPopup, Game, u"Game"));
  EXPECT_EQ(GetSubMenu(bar, 0), Game);
  // The id is looked up from the bar, but the item changed lies in Game, as reading it there
  // directly shows.
  EXPECT_TRUE(SetMenuItemText(bar, 116, ByCommand, u"Resume"));
  EXPECT_EQ(GetMenuItemText(Game, 116, ByCommand), u"Resume");
  EXPECT_TRUE(DetachMenuItem(bar, 0, ByPosition));  // Game stays ours
  EXPECT_TRUE(IsMenu(Game));
  DestroyMenu(bar);
  // A menu cannot become its own submenu, which would make a loop of the menu tree.
  EXPECT_FALSE(AppendMenuItem(Game, MenuPopup, Game, u"self"));
}
