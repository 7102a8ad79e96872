// The dialog shapes the game's own dialogs need, written in the resource
// compiler's script: hidden owner-drawn buttons and carrier statics, report
// lists without headers, a scrolling read-only text, combos and lists.
#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/listview.h"
#include "platform/resource_module.h"
#include "tools/zqrc/zqrc.h"

namespace {

// Lists every diagnostic, one per line, for the output of a failed assertion.
std::string Messages(const ScriptCompilation& c) {
  std::string s;
  for (const auto& d : c.Errors) s += FormatDiagnostic(d) + "\n";
  return s;
}

// Returns the first control with this id, or null if there is none. The pointer refers into
// t.Controls, so it must not be kept once t is loaded again, as the test below does for each
// dialog.
const DialogControlTemplate* Find(const DialogTemplate& t, int id) {
  for (const auto& c : t.Controls)
    if (c.Id == id) return &c;
  return nullptr;
}

}  // namespace

// One script holds three dialogs, compiled into one module and then loaded in turn into the same
// template.
TEST(ZqrcTemplates, HiddenControlsAndTheListAndTextKinds) {
  ScriptCompilation c;
  bool ok = CompileScriptText(
      c, "t.rc",
      "DIALOG 202 0, 0, 146, 95\n"
      "  FONT 8, \"Tahoma\"\n"
      "  CONTROL Button, 2023, \"\", 4, 70, 60, 20, OWNERDRAW | TABSTOP\n"
      "  CONTROL Button, 1000, \"\", 80, 70, 60, 20, OWNERDRAW | HIDDEN\n"
      "  CONTROL Static, 2021, \"caption\", 0, 0, 10, 8, HIDDEN\n"
      "  CONTROL Static, 2017, \"(Penalty On)\", 0, 10, 60, 8, CENTRE | HIDDEN\n"
      "END\n"
      "DIALOG 203 0, 0, 160, 150\n"
      "  CONTROL ScrollBar, 1007, \"\", 150, 0, 10, 150, VERTICAL\n"
      "  CONTROL ComboBox, 1009, \"\", 0, 0, 100, 60, DROPDOWNLIST | TABSTOP\n"
      "  CONTROL ListView, 1010, \"\", 0, 14, 150, 80, REPORT | NOCOLUMNHEADER | SINGLESELECT\n"
      "  CONTROL ComboBox, 1432, \"\", 0, 100, 100, 60, DROPDOWN\n"
      "  CONTROL ListBox, 1436, \"\", 0, 110, 100, 30, NOTIFY\n"
      "END\n"
      "DIALOG 176 0, 0, 160, 150\n"
      "  CONTROL Edit, 1006, \"\", 0, 0, 160, 150, MULTILINE | READONLY | BORDER | VSCROLL\n"
      "END\n");
  ASSERT_TRUE(ok) << Messages(c);
  std::vector<uint8_t> image = BuildModuleImage(c.Entries);
  ResourceModulePtr m(LoadResourceModuleMemory(image.data(), image.size()));
  ASSERT_TRUE(m);
  DialogTemplate t;
  ASSERT_TRUE(LoadDialogTemplate(m.get(), 202, &t));
  EXPECT_TRUE(Find(t, 2023)->Style & StyleVisible);
  // Controls are visible unless told otherwise, so HIDDEN works by taking a bit away. The exact
  // comparison shows that the child and owner-draw bits stay.
  EXPECT_EQ(Find(t, 1000)->Style, StyleChild | ButtonOwnerDraw);  // hidden, nothing else taken off
  EXPECT_FALSE(Find(t, 2021)->Style & StyleVisible);
  // CENTRE and HIDDEN act on separate bits: the kind is still centred, while the next check finds
  // the visible bit gone.
  EXPECT_EQ(Find(t, 2017)->Style & StaticKindMask, StaticCentre);
  EXPECT_FALSE(Find(t, 2017)->Style & StyleVisible);
  ASSERT_TRUE(LoadDialogTemplate(m.get(), 203, &t));
  EXPECT_TRUE(Find(t, 1007)->Style & ScrollBarVertical);
  // Masking with the three expected bits requires all of them to be set and ignores others, such
  // as child and visible.
  EXPECT_EQ(Find(t, 1010)->Style & (ListViewReport | ListViewNoColumnHeader | ListViewSingleSelect),
            ListViewReport | ListViewNoColumnHeader | ListViewSingleSelect);
  EXPECT_TRUE(Find(t, 1436)->Style & StyleVisible);
  ASSERT_TRUE(LoadDialogTemplate(m.get(), 176, &t));
  // Two of these bits are the edit control's own and two are general window styles; the script
  // mixes both sorts in one list.
  EXPECT_EQ(Find(t, 1006)->Style & (EditMultiLine | EditReadOnly | StyleBorder | StyleVScroll),
            EditMultiLine | EditReadOnly | StyleBorder | StyleVScroll);
}

// HIDDEN is accepted in a CONTROL's style list but not in the dialog's STYLE line. POPUP comes
// first and is valid, so the message must name the second word.
TEST(ZqrcTemplates, HiddenIsAControlsWordOnly) {
  ScriptCompilation c;
  EXPECT_FALSE(CompileScriptText(c, "t.rc", "DIALOG 5 0, 0, 10, 10\n  STYLE POPUP | HIDDEN\nEND\n"));
  // Stops the test before Errors[0] is read from an empty list.
  ASSERT_FALSE(c.Errors.empty());
  EXPECT_EQ(FormatDiagnostic(c.Errors[0]), "t.rc:2: error: unknown style 'HIDDEN'");
}
