// The resource compiler's block statements: DIALOG, MENU, MENUBAR and
// ACCELERATORS compile into the platform's resource forms, and their faults
// are reported with the line.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/message.h"
#include "platform/resource_module.h"
#include "tools/zqrc/zqrc.h"

namespace {

// Joins the formatted diagnostics in the order they were recorded, one per line. Tests print the
// result when an assertion fails, and the fault test searches it for the expected text.
std::string Messages(const ScriptCompilation& c) {
  std::string s;
  for (const auto& d : c.Errors) s += FormatDiagnostic(d) + "\n";
  return s;
}

// Builds the image in memory and loads it back through the module reader, so the tests check what
// a reader sees and not the compiler's own entries. Gives null when the script has a fault. The
// caller owns the ScriptCompilation, so its diagnostics can still be printed then. The fixed name
// t.rc is what the expected messages start with.
ResourceModulePtr Compile(const std::string& script, ScriptCompilation* out) {
  bool ok = CompileScriptText(*out, "t.rc", script);
  if (!ok) return nullptr;
  std::vector<uint8_t> image = BuildModuleImage(out->Entries);
  return ResourceModulePtr(LoadResourceModuleMemory(image.data(), image.size()));
}

}  // namespace

// The STRING after END is part of the test: it shows that END closes the block and that ordinary
// statements are read again after it.
TEST(ZqrcBlocks, DialogWithControlsAndStyles) {
  ScriptCompilation c;
  ResourceModulePtr m = Compile(
      "DIALOG 202 0, 0, 146, 95\n"
      "  CAPTION \"Zanquil\"\n"
      "  FONT 8, \"Tahoma\"\n"
      "  STYLE POPUP | VISIBLE | CENTRE\n"
      "  // a comment inside the block\n"
      "  CONTROL Button, 2023, \"\", 4, 70, 60, 20, OWNERDRAW | TABSTOP\n"
      "  CONTROL Button, 1000, \"\", 80, 70, 60, 20, OWNERDRAW\n"
      "  CONTROL Static, -1, \"label\", 4, 4, 100, 8, CENTRE\n"
      "  CONTROL Static, -1, \"label 2\", 4, 14, 100, 8\n"
      "  CONTROL \"GameBoard\", 7, \"\", -4, 0, 10, 10, 0x1, 5\n"
      "END\n"
      "STRING 1 \"after\"\n",
      &c);
  ASSERT_TRUE(m) << Messages(c);
  DialogTemplate t;
  ASSERT_TRUE(LoadDialogTemplate(m.get(), 202, &t));
  EXPECT_EQ(t.Caption, u"Zanquil");
  EXPECT_EQ(t.Width, 146);
  EXPECT_EQ(t.Style, DialogPopup | StyleVisible | DialogCentreStyle);
  ASSERT_EQ(t.Controls.size(), 5u);
  // The script names only OWNERDRAW and TABSTOP, and the comparison is exact, so the child and
  // visible bits must be supplied by the compiler.
  EXPECT_EQ(t.Controls[0].Style, StyleChild | StyleVisible | ButtonOwnerDraw | StyleTabStop);
  // Both statics carry -1. Repeating that id is accepted, while a second control with id 1 is a
  // fault, as the fault table below shows.
  EXPECT_EQ(t.Controls[2].Id, -1);
  // The mask strips the child and visible bits, leaving the static's kind to compare. CENTRE means
  // StaticCentre here but DialogCentreStyle in the dialog's own STYLE line.
  EXPECT_EQ(t.Controls[2].Style & StaticKindMask, StaticCentre);
  EXPECT_EQ(t.Controls[4].ClassName, u"GameBoard");  // a class of the program's own
  EXPECT_EQ(t.Controls[4].X, -4);
  EXPECT_EQ(ModuleString(m.get(), 1), u"after");
}

// Each POPUP needs its own END, and the last END closes the MENU. The menu and the menu bar can
// both be 102 because a resource is identified by type and id together. The comma after an item's
// id may be left out.
TEST(ZqrcBlocks, MenuAndMenuBar) {
  ScriptCompilation c;
  ResourceModulePtr m = Compile(
      "MENU 102\n"
      "  POPUP \"File\"\n"
      "    ITEM 101, \"New\"\n"
      "    SEPARATOR\n"
      "    ITEM 124 \"Sound\" CHECKED\n"
      "  END\n"
      "  POPUP \"Game\"\n"
      "    ITEM 111 \"New game\" GREYED\n"
      "  END\n"
      "END\n"
      "MENUBAR 102 MENU 102\n"
      "  BUTTON 40017 DROPDOWN \"File\"\n"
      "  BUTTON 40014 DROPDOWN \"Game\" WIDTH 50\n"
      "  BUTTON 102 IMAGE IMAGE 0 DISABLED\n"
      "  BUTTON 40034 CHECK \"Hide\" PRESSED\n"
      "END\n",
      &c);
  ASSERT_TRUE(m) << Messages(c);
  MenuHandle menu = LoadMenuResource(m.get(), 102);
  ASSERT_NE(menu, kNoMenu);
  // The separator counts as an item: New, the separator and Sound make three.
  EXPECT_EQ(MenuItemCount(GetSubMenu(menu, 0)), 3);
  // Item 124 sits inside the File popup, yet it is looked up from the top menu, so a search by
  // command must go down into submenus.
  EXPECT_EQ(GetMenuItemFlags(menu, 124, ByCommand), static_cast<int>(MenuChecked));
  EXPECT_EQ(GetMenuItemFlags(menu, 111, ByCommand), static_cast<int>(MenuGreyed));
  // The handle has no owning pointer, so it is released here, before the ASSERT lines below, which
  // would leave the test early on failure.
  DestroyMenu(menu);
  ResourceData d;
  ASSERT_TRUE(FindModuleResource(m.get(), ResMenuBar, 102, &d));
  MenuBarTemplate bar;
  ASSERT_TRUE(ReadMenuBarTemplate(d.Data, d.Size, &bar));
  EXPECT_EQ(bar.MenuId, 102u);
  ASSERT_EQ(bar.Buttons.size(), 4u);
  EXPECT_EQ(bar.Buttons[1].Width, 50);
  // The script line says IMAGE twice: the first is the button's kind, the second takes a number,
  // as WIDTH does.
  EXPECT_EQ(bar.Buttons[2].Kind, static_cast<uint32_t>(MenuBarImage));
  EXPECT_EQ(bar.Buttons[2].State, MenuBarDisabled);
  EXPECT_EQ(bar.Buttons[3].State, MenuBarPressed);
}

// Covers a quoted character, bare key names, and modifier lists that are absent, single or joined
// with a bar. Entries keep script order, so index 2 is the ENTER line.
TEST(ZqrcBlocks, Accelerators) {
  ScriptCompilation c;
  ResourceModulePtr m = Compile(
      "ACCELERATORS 3\n"
      "  KEY \"q\", 107, CONTROL\n"
      "  KEY F1, 130\n"
      "  KEY ENTER, 40078, SHIFT | ALT\n"
      "END\n",
      &c);
  ASSERT_TRUE(m) << Messages(c);
  ResourceData d;
  ASSERT_TRUE(FindModuleResource(m.get(), ResAccelerators, 3, &d));
  AcceleratorTable table;
  ASSERT_TRUE(LoadAcceleratorTable(d.Data, d.Size, &table));
  ASSERT_EQ(table.Entries.size(), 3u);
  EXPECT_EQ(table.Entries[0].Key, KeyQ);
  // A lower-case "q" gives the key Q with control alone; the letter's case adds no shift.
  EXPECT_EQ(table.Entries[0].Modifiers, ModControl);
  EXPECT_EQ(table.Entries[1].Key, KeyF1);
  EXPECT_EQ(table.Entries[2].Modifiers, ModShift | ModAlt);
  EXPECT_EQ(table.Entries[2].Command, 40078);
}

// Each script is wrong in one place. A block without END is reported at the line that opened it;
// other faults are reported at the statement that holds them. A duplicate is reported at the
// second definition and names the first.
TEST(ZqrcBlocks, FaultsAreReportedWithTheirLines) {
  struct Case {
    const char* Script;
    const char* Message;
  };
  // Style words belong to a class: OWNERDRAW is valid on a Button but unknown on an Edit.
  const Case cases[] = {
      {"DIALOG 5 0, 0, 10, 10\n  CONTROL Button, 1, \"a\", 0, 0, 5, 5\n", "t.rc:1: error: DIALOG without END"},
      {"DIALOG 5 0, 0, 10, 10\n  CONTROL Gadget, 1, \"a\", 0, 0, 5, 5\nEND\n", "t.rc:2: error: unknown control class"},
      {"DIALOG 5 0, 0, 10, 10\n  CONTROL Button, 1, \"a\", 0, 0, 5, 5\n  CONTROL Edit, 1, \"\", 0, 9, 5, 5\nEND\n",
       "t.rc:3: error: control id 1 is used twice"},
      {"DIALOG 5 0, 0, 10, 10\n  CONTROL Edit, 1, \"\", 0, 0, 5, 5, OWNERDRAW\nEND\n", "t.rc:2: error: unknown style 'OWNERDRAW'"},
      {"DIALOG 5 0, 0, -1, 10\nEND\n", "t.rc:1: error: dialog units out of range"},
      {"DIALOG 5 0, 0, 10, 10\n  FONT 0, \"Tahoma\"\nEND\n", "t.rc:2: error: font size out of range"},
      {"MENU 1\n  POPUP \"x\"\n    ITEM 1 \"a\" BOLD\n  END\nEND\n", "t.rc:3: error: unexpected 'BOLD' after the statement"},
      {"MENUBAR 1\n  BUTTON 5 \"x\"\nEND\n", "t.rc:2: error: a button kind (TEXT, IMAGE, DROPDOWN, CHECK) is missing"},
      {"ACCELERATORS 1\n  KEY \"ab\", 5\nEND\n", "t.rc:2: error: a key string is one letter or digit"},
      {"ACCELERATORS 1\n  KEY \"a\", 70000\nEND\n", "t.rc:2: error: command out of range"},
      {"MENU 1\nEND\nMENU 1\nEND\n", "t.rc:3: error: MENU 1 is already defined at t.rc:1"},
  };
  for (const Case& k : cases) {
    ScriptCompilation c;
    EXPECT_FALSE(CompileScriptText(c, "t.rc", k.Script)) << k.Script;
    // The search is for a substring, so a case passes as long as its message is among the
    // diagnostics.
    EXPECT_NE(Messages(c).find(k.Message), std::string::npos) << Messages(c);
  }
}
