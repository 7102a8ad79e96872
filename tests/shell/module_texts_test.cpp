// Language modules that hold texts a careful program must not trust: a web
// address that is not http or https, and texts far longer than the buffers
// of the popup and the table's explanations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/launch.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "tests/support/module_image.h"
#include "shell/help.h"
#include "shell/info_popup.h"
#include "shell/splash.h"
#include "tests/shell/shell_fixture.h"
#include "view/table_descriptions.h"
#include "view/view_state.h"

namespace {

// The program's language module replaced by one of the given texts while
// the object lives.
class SwappedModule {
 public:
  explicit SwappedModule(const std::vector<ResourceEntry>& entries) {
    const std::vector<uint8_t> image = BuildModuleImage(entries);
    Module = LoadResourceModuleMemory(image.data(), image.size());
    Saved = LanguageModule;
    LanguageModule = Module;
  }
  ~SwappedModule() {
    LanguageModule = Saved;
    FreeResourceModule(Module);
  }
  ResourceModule* Module = nullptr;
  ResourceModule* Saved = nullptr;
};

class ModuleTextsTest : public ShellTest {};

TEST_F(ModuleTextsTest, AWebAddressThatIsNotHttpOrHttpsOpensNothing) {
  Start();
  struct Case {
    const char16_t* Address;
    size_t Launches;
  } const cases[] = {
      {u"file:///etc/passwd", 0}, {u"javascript:alert(1)", 0}, {u"", 0},
      {u"ftp://example.org/", 0}, {u"https://example.org/", 1},
  };
  for (const Case& c : cases) {
    SwappedModule module({StringEntry(2034, c.Address)});
    ASSERT_NE(module.Module, nullptr);
    ClearRecordedLaunches();
    OpenAboutWebAddress();
    EXPECT_EQ(RecordedLaunches().size(), c.Launches) << std::string(c.Address, c.Address + TextLength(c.Address));
  }
}

TEST_F(ModuleTextsTest, OverLongTextsAreCutToTheirBuffers) {
  Start();
  NewGameToHumanTurn();
  const std::u16string longText(5000, u'x');
  const std::u16string longFormat = longText + u" %s %lu (";
  SwappedModule module({StringEntry(1822, longText), StringEntry(554, longFormat), StringEntry(564, longText)});
  // The table's explanation of a hand tile, with hints: a format far over the buffer.
  Settings.AllowHints = 1;
  View.HoldHelpText[0] = 0;
  DescribeTableItemAt(13, 230);
  EXPECT_LT(TextLength(View.HoldHelpText, kHoldHelpTextCap), kHoldHelpTextCap);
  // The popup over a point with no explanation of its own but the general one.
  EnterWhatsThisMode();
  ShowInfoTip(100, 100);
  EXPECT_LT(TextLength(InfoTip.InfoTipText, kInfoTipTextCap), kInfoTipTextCap);
  if (IsInfoTipShown()) {
    const Rect r = GetWindowScreenRect(InfoTip.InfoTipWindow);
    EXPECT_GE(r.Left, 0);
    EXPECT_GE(r.Top, 0);
    EXPECT_LE(r.Right, 240);
    EXPECT_LE(r.Bottom, 320);
  }
  CloseInfoTip();
}

}  // namespace
