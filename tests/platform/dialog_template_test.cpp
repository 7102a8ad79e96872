// Dialog templates, menus and menu bars in the resource form: they read back
// as written, and bad data is refused or mended without a crash.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/menubar.h"

namespace {

// Two controls with different ids, classes and styles, so a reader that mixes them up is noticed.
// No font is set here: the Tahoma 8 that the read-back test expects comes from the defaults, not
// from this function.
DialogTemplate Sample() {
  DialogTemplate t;
  t.Style = DialogPopup;
  t.X = 2, t.Y = 3, t.Width = 146, t.Height = 95;
  t.Caption = u"Points";
  DialogControlTemplate a;
  a.ClassName = u"Button";
  a.Id = 2023;
  a.Text = u"OK";
  a.X = 10, a.Y = 70, a.Width = 50, a.Height = 14;
  a.Style = StyleChild | StyleVisible | ButtonOwnerDraw | StyleTabStop;
  DialogControlTemplate b = a;
  b.ClassName = u"Static";
  b.Id = 2021;
  b.Text = u"caption";
  b.Style = StyleChild;
  t.Controls = {a, b};
  return t;
}

}  // namespace

TEST(DialogTemplate, ReadsBackWhatWasWritten) {
  std::vector<uint8_t> bytes = BuildDialogTemplateData(Sample());
  DialogTemplate t;
  ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), &t));
  EXPECT_EQ(t.Caption, u"Points");
  EXPECT_EQ(t.FontFace, u"Tahoma");
  EXPECT_EQ(t.FontPoints, 8);
  EXPECT_EQ(t.Width, 146);
  EXPECT_EQ(t.Height, 95);
  ASSERT_EQ(t.Controls.size(), 2u);
  EXPECT_EQ(t.Controls[0].Id, 2023);
  EXPECT_EQ(t.Controls[0].Style & ButtonKindMask, ButtonOwnerDraw);
  EXPECT_EQ(t.Controls[1].ClassName, u"Static");
  EXPECT_EQ(t.Controls[1].Text, u"caption");
}

TEST(DialogTemplate, EveryCutOfTheDataIsRefused) {
  std::vector<uint8_t> bytes = BuildDialogTemplateData(Sample());
  // Stops one short of the full size, so each shorter prefix must fail, the empty one included.
  // The caption set beforehand shows that a failed read does not write it into the caller's
  // template.
  for (size_t n = 0; n < bytes.size(); ++n) {
    DialogTemplate t;
    t.Caption = u"untouched";
    EXPECT_FALSE(ReadDialogTemplate(bytes.data(), n, &t)) << n;
    EXPECT_EQ(t.Caption, u"untouched");
  }
  DialogTemplate t;
  // The size is nonzero on purpose: the null pointer alone has to cause the refusal.
  EXPECT_FALSE(ReadDialogTemplate(nullptr, 100, &t));
}

TEST(DialogTemplate, HugeCountsAndLengthsAreRefused) {
  std::vector<uint8_t> bytes = BuildDialogTemplateData(Sample());
  // A template without controls ends with its control count.
  DialogTemplate s = Sample();
  s.Controls.clear();
  std::vector<uint8_t> empty = BuildDialogTemplateData(s);
  std::vector<uint8_t> patched = empty;
  patched[patched.size() - 2] = 0xFF;  // control count 0xFFFF with no controls
  patched[patched.size() - 1] = 0xFF;
  DialogTemplate t;
  // The count now promises 65535 controls while the data ends right behind it, so the read must
  // fail on the missing data.
  EXPECT_FALSE(ReadDialogTemplate(patched.data(), patched.size(), &t));
  std::vector<uint8_t> version = bytes;
  // Only this byte differs from data that reads back well, so the refusal below comes from it
  // alone.
  version[0] = 2;
  EXPECT_FALSE(ReadDialogTemplate(version.data(), version.size(), &t));
}

TEST(DialogTemplate, ClassNamesAreKeptForTheDialogToResolve) {
  DialogTemplate s = Sample();
  s.Controls[0].ClassName = u"SysTreeView";
  // An empty class comes back as Static, while the unknown name above passes through unchanged;
  // reading does not check names against the known classes.
  s.Controls[1].ClassName = u"";
  std::vector<uint8_t> bytes = BuildDialogTemplateData(s);
  DialogTemplate t;
  ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), &t));
  EXPECT_EQ(t.Controls[0].ClassName, u"SysTreeView");  // the dialog makes it a static
  EXPECT_EQ(t.Controls[1].ClassName, u"Static");
  EXPECT_FALSE(IsKnownControlClass(u"SysTreeView"));
  EXPECT_TRUE(IsKnownControlClass(u"listview"));
}

TEST(DialogTemplate, StyleNamesAreLookedUpPerClass) {
  uint32_t bits = 0;
  EXPECT_TRUE(FindStyleName(u"Static", "CENTRE", &bits));
  EXPECT_EQ(bits, static_cast<uint32_t>(StaticCentre));
  // An empty class name asks for the dialog's own styles, so the same word CENTRE gives other bits
  // than it does for a static control.
  EXPECT_TRUE(FindStyleName(u"", "CENTRE", &bits));
  EXPECT_EQ(bits, static_cast<uint32_t>(DialogCentreStyle));
  EXPECT_TRUE(FindStyleName(u"Button", "TABSTOP", &bits));
  EXPECT_EQ(bits, static_cast<uint32_t>(StyleTabStop));
  EXPECT_FALSE(FindStyleName(u"Edit", "OWNERDRAW", &bits));
}

TEST(MenuResource, ReadsPopupsItemsAndStates) {
  std::vector<MenuTemplateItem> items(1);
  items[0].Flags = MenuPopup;
  items[0].Text = u"File";
  items[0].Items = {{MenuString, 101, u"New", {}}, {MenuSeparator, 0, u"", {}}, {MenuChecked | MenuGreyed, 102, u"Sound", {}}};
  std::vector<uint8_t> bytes = BuildMenuData(items);
  MenuHandle m = LoadMenuFromData(bytes.data(), bytes.size());
  ASSERT_NE(m, kNoMenu);
  MenuHandle file = GetSubMenu(m, 0);
  ASSERT_NE(file, kNoMenu);
  EXPECT_EQ(MenuItemCount(file), 3);
  EXPECT_EQ(MenuItemId(file, 0), 101u);
  EXPECT_EQ(GetMenuItemFlags(file, 1, ByPosition), static_cast<int>(MenuSeparator));
  // The search by command starts at the top menu and finds 102 inside the File popup, so it must
  // go down into submenus.
  EXPECT_EQ(GetMenuItemFlags(m, 102, ByCommand), static_cast<int>(MenuChecked | MenuGreyed));
  EXPECT_EQ(GetMenuItemText(m, 101, ByCommand), u"New");
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_EQ(LoadMenuFromData(bytes.data(), n), kNoMenu) << n;
  EXPECT_TRUE(DestroyMenu(m));
  // Destroying the top menu takes its popups with it, so the submenu's handle is dead too and must
  // not be destroyed separately.
  EXPECT_FALSE(IsMenu(file));
}

TEST(MenuResource, NestingDeeperThanTheLimitIsRefused) {
  MenuTemplateItem leaf{MenuString, 7, u"x", {}};
  std::vector<MenuTemplateItem> items = {leaf};
  // Each round wraps the whole list in one more popup, from the inside out, so the leaf ends up
  // below kMaxMenuDepth + 2 popups.
  for (int depth = 0; depth < kMaxMenuDepth + 2; ++depth) items = {MenuTemplateItem{MenuPopup, 0, u"p", items}};
  // The writer stops at the limit; a hand-made deeper form is refused.
  std::vector<uint8_t> bytes = BuildMenuData(items);
  MenuHandle m = LoadMenuFromData(bytes.data(), bytes.size());
  // Either outcome is accepted for the written form; a menu that was made still has to be
  // released.
  if (m != kNoMenu) DestroyMenu(m);
  std::vector<uint8_t> deep = {1, 0};
  for (int depth = 0; depth < kMaxMenuDepth + 2; ++depth) {
    // Adds one more popup level per round. MenuPopup has to fit in a byte, because the braces do
    // not allow narrowing.
    deep.insert(deep.end(), {1, 0, MenuPopup, 0, 0, 0, 0, 0, 0, 0});
  }
  deep.insert(deep.end(), {0, 0});
  EXPECT_EQ(LoadMenuFromData(deep.data(), deep.size()), kNoMenu);
}

TEST(MenuBarResource, ReadsButtonsAndMendsBadKindsAndStates) {
  MenuBarTemplate bar;
  bar.MenuId = 102;
  MenuBarButton file;
  file.Id = 40017;
  file.Kind = MenuBarDropDown;
  file.Text = u"File";
  MenuBarButton save;
  save.Id = 102;
  save.Kind = MenuBarImage;
  save.Image = 0;
  save.State = MenuBarDisabled;
  bar.Buttons = {file, save};
  std::vector<uint8_t> bytes = BuildMenuBarData(bar);
  MenuBarTemplate t;
  ASSERT_TRUE(ReadMenuBarTemplate(bytes.data(), bytes.size(), &t));
  EXPECT_EQ(t.MenuId, 102u);
  ASSERT_EQ(t.Buttons.size(), 2u);
  EXPECT_EQ(t.Buttons[0].Text, u"File");
  EXPECT_EQ(t.Buttons[1].State, MenuBarDisabled);
  // The sum skips fields of 2, 4, 2 and 4 bytes and lands on byte 12. A kind of 9 is read as
  // MenuBarText instead of failing the whole bar.
  bytes[2 + 4 + 2 + 4] = 9;  // the first button's kind
  ASSERT_TRUE(ReadMenuBarTemplate(bytes.data(), bytes.size(), &t));
  EXPECT_EQ(t.Buttons[0].Kind, static_cast<uint32_t>(MenuBarText));
  // These are the patched bytes: mending a bad kind does not make a shortened bar acceptable.
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(ReadMenuBarTemplate(bytes.data(), n, &t)) << n;
}
