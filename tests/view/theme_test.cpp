// View start-up and themes: colour texts, the layout, the theme switch to
// the plug-in and back, and plug-ins that are missing or incomplete.
#include <gtest/gtest.h>

#include <vector>

#include "platform/device_files.h"
#include "resources/program_resources.h"
#include "tests/view/view_fixture.h"

namespace {

// Checks the colour text parser alone, then the theme state that start-up and SwitchTheme leave in
// View and DcSlots. The fixture calls BeforeStart just before InitResources, so a test that needs
// another start-up theme sets CurrentResDll and Settings.LastTheme there. Later switches set
// CurrentResDll first and then call SwitchTheme. That returns 1 for a refused switch too, so the
// tests judge the outcome by the module, the surfaces and the recorded messages.
TEST(ThemeColours, ParseColourReadsThreeDecimalGroups) {
  struct Case {
    const char16_t* Text;
    ColourRef Colour;
  };
  // The groups fill red, green and blue from the low byte up: 255, 247, 198 give FF, F7, C6 and so
  // 0x00C6F7FF. A group above 255 keeps its low byte (999 - 3 * 256 = 231), a group stops at its
  // first non-digit ("1x2" reads as 1), and missing groups count as 0.
  for (const Case& c : {Case{u"255247198", 0x00C6F7FFu}, Case{u"000000000", 0u}, Case{u"999000000", 231u},
                        Case{u"12", 12u}, Case{u"", 0u}, Case{u"abc255255", 0xFFFF00u}, Case{u"1x2003004", 0x040301u},
                        Case{u"255255255trailing", 0xFFFFFFu}}) {
    EXPECT_EQ(ParseColour(c.Text), c.Colour) << Utf16ToUtf8(c.Text);
  }
}

using ViewStartUp = ViewTest;

TEST_F(ViewStartUp, LayoutAndTheBuiltInThemesDefaults) {
  EXPECT_EQ(View.Layout.ClientHeight, 268);
  EXPECT_EQ(View.Layout.BottomBandHeight, 21);
  EXPECT_EQ(View.Layout.CompassPanelWidth, 180);
  EXPECT_EQ(View.Layout.CompassPanelHeight, 199);
  Settings.Rules.UseExtendedTiles = 1;
  // The layout is not recomputed when the rule changes, so the test calls this itself; the compass
  // panel then grows by 8 pixels each way.
  ComputeLayout();
  EXPECT_EQ(View.Layout.CompassPanelWidth, 188);
  EXPECT_EQ(View.Layout.CompassPanelHeight, 207);
  EXPECT_EQ(ThemeColour(StatusTextColour), 0x00C6F7FFu | kPaletteRelativeFlag);
  EXPECT_EQ(TextView(View.ThemeColourTexts[ButtonAlertThemeColour]), u"255255000");
  EXPECT_EQ(View.ThemeModule, ProgramResources());
  EXPECT_EQ(ViewFakes.SplashMode, 2);
  // Every surface the table needs exists.
  for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 49, 50, 51, 52, 53, 58, 59})
    EXPECT_NE(DcSlots[slot].Bitmap, nullptr) << slot;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsWindowAlive(View.ActionButtons[i]));
  EXPECT_EQ(TextView(View.ButtonCaptions[0]), u"Discards");
}

TEST_F(ViewStartUp, ThemeSwitchToThePluginAndBackKeepsTheMasks) {
  // Both the pixels and the surface pointers are kept, so that a mask rebuilt with equal contents
  // would still be noticed.
  std::vector<std::vector<uint32_t>> masks;
  std::vector<Surface*> maskBitmaps;
  for (int m = FirstDissolveMask; m <= LastDissolveMask; ++m) {
    masks.push_back(DcSlots[m].Bitmap->Pixels);
    maskBitmaps.push_back(DcSlots[m].Bitmap);
  }
  const std::vector<uint32_t> builtInBoard = DcSlots[BoardLayer].Bitmap->Pixels;
  const std::vector<uint32_t> builtInTiles = DcSlots[TileSheet].Bitmap->Pixels;

  CurrentResDll = 1;
  ASSERT_EQ(SwitchTheme(), 1);
  ASSERT_NE(View.PluginModule, nullptr);
  EXPECT_EQ(View.ThemeModule, View.PluginModule);
  EXPECT_EQ(ThemeColour(StatusTextColour), ParseColour(u"255236170") | kPaletteRelativeFlag);
  EXPECT_EQ(TextView(View.ThemeColourTexts[WindDividerColour]), u"016123099");  // not read again
  EXPECT_NE(DcSlots[BoardLayer].Bitmap->Pixels, builtInBoard);
  EXPECT_NE(DcSlots[TileSheet].Bitmap->Pixels, builtInTiles);
  EXPECT_EQ(View.ThemeUsesSoundModule, 1);
  // The masks must be the same surfaces after the switch, not just equal ones.
  for (int m = 0; m < 24; ++m) {
    EXPECT_EQ(DcSlots[FirstDissolveMask + m].Bitmap, maskBitmaps[m]);
    EXPECT_EQ(DcSlots[FirstDissolveMask + m].Bitmap->Pixels, masks[m]);
  }

  CurrentResDll = 0;
  ASSERT_EQ(SwitchTheme(), 1);
  EXPECT_EQ(View.PluginModule, nullptr);
  EXPECT_EQ(ThemeColour(StatusTextColour), ParseColour(u"255247198") | kPaletteRelativeFlag);
  // Start-up left 255255000 here for the same built-in theme; a switch falls back to a different
  // default.
  EXPECT_EQ(TextView(View.ThemeColourTexts[ButtonAlertThemeColour]), u"255246161");
  EXPECT_EQ(DcSlots[TileSheet].Bitmap->Pixels, builtInTiles);
  for (int m = 0; m < 24; ++m) EXPECT_EQ(DcSlots[FirstDissolveMask + m].Bitmap->Pixels, masks[m]);
}

TEST_F(ViewStartUp, SwitchToAPluginThatCannotLoadKeepsTheTheme) {
  CurrentResDll = 42;
  // Comparing the pointer, not the pixels, shows that the sheet was not released and loaded again.
  const Surface* sheet = DcSlots[TileSheet].Bitmap;
  EXPECT_EQ(SwitchTheme(), 1);
  EXPECT_EQ(View.ThemeModule, ProgramResources());
  EXPECT_EQ(DcSlots[TileSheet].Bitmap, sheet);  // nothing was released
  ASSERT_EQ(ViewFakes.Messages.size(), 1u);
  EXPECT_NE(ViewFakes.Messages[0].find(u"ZQPLUG42.DLL"), std::u16string::npos);
}

struct DeletedPlugin : ViewTest {
  void BeforeStart() override {
    TextCopy(Settings.LastTheme, u"Lacquer");
    CurrentResDll = 5;  // no ZQPLUG05.DLL anywhere
  }
};

// Start-up replaces both the saved name and the number, and does so without a message, whereas a
// failed SwitchTheme reports the file name.
TEST_F(DeletedPlugin, FallsBackToTheBuiltInTheme) {
  EXPECT_EQ(TextView(Settings.LastTheme), u"Zanquil");
  EXPECT_EQ(CurrentResDll, 0);
  EXPECT_EQ(View.PluginModule, nullptr);
  EXPECT_TRUE(ViewFakes.Messages.empty());
}

// A plug-in copied from the real one, with some strings and pictures left
// out or replaced.
std::vector<uint8_t> PartialPlugin(bool withPictures) {
  std::vector<ResourceEntry> entries;
  ModuleLoadResult result;
  ResourceModule* real = LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/ZQPLUG01.DLL", &result);
  // An empty result stands for a plug-in that did not load; IncompletePlugin asserts on it before
  // writing the files.
  if (!real) return {};
  for (size_t i = 0; i < CountModuleResources(real); ++i) {
    ResourceEntry e;
    ResourceData data;
    if (!ModuleResourceAt(real, i, &e.Type, &e.Id, &data)) continue;
    if (e.Type == ResPng && !withPictures) continue;
    if (e.Type == ResString && (e.Id == 3 || e.Id == 11)) continue;
    // The bytes are copied into the entry, because the image is built after the real module has
    // been freed.
    e.Bytes.assign(data.Data, data.Data + data.Size);
    entries.push_back(e);
    // String 11 was skipped above, so this copy of string 1 is the only entry with that id; string
    // 3 stays absent.
    if (e.Type == ResString && e.Id == 1) {  // the name as the status colour: a bad colour text
      ResourceEntry bad = e;
      bad.Id = 11;
      entries.push_back(bad);
    }
  }
  FreeResourceModule(real);
  return BuildModuleImage(entries);
}

// Puts two plug-ins in the application folder before InitResources runs: number 7 with pictures
// and number 8 without, both with the altered strings. Start-up then begins on number 7.
struct IncompletePlugin : ViewTest {
  void BeforeStart() override {
    const std::u16string folder(TextView(AppPath));
    CreateDeviceFolder(u"\\Program Files");
    CreateDeviceFolder(folder);
    const std::vector<uint8_t> with = PartialPlugin(true), without = PartialPlugin(false);
    ASSERT_FALSE(with.empty());
    ASSERT_TRUE(WriteWholeDeviceFile(folder + u"\\ZQPLUG07.DLL", with.data(), with.size()));
    ASSERT_TRUE(WriteWholeDeviceFile(folder + u"\\ZQPLUG08.DLL", without.data(), without.size()));
    TextCopy(Settings.LastTheme, u"Lacquer");
    CurrentResDll = 7;
  }
};

TEST_F(IncompletePlugin, MissingStringsGiveDefaultsAndMissingPicturesKeepTheTheme) {
  ASSERT_NE(View.PluginModule, nullptr);
  EXPECT_EQ(TextView(View.ThemeColourTexts[ButtonAlertThemeColour]), u"255255000");  // start-up default
  EXPECT_EQ(ThemeColour(StatusTextColour), kPaletteRelativeFlag);                    // "Lacquer" reads as 0
  // Leaving plug-in 7 and coming back reads its strings through SwitchTheme instead of start-up,
  // which shows the second default.
  CurrentResDll = 0;
  ASSERT_EQ(SwitchTheme(), 1);
  CurrentResDll = 7;
  ASSERT_EQ(SwitchTheme(), 1);
  EXPECT_EQ(TextView(View.ThemeColourTexts[ButtonAlertThemeColour]), u"255246161");  // switch default
  CurrentResDll = 8;
  // Plug-in 7 is the current theme here, so the refused switch must leave its module in place, not
  // the built-in one.
  const ResourceModule* before = View.ThemeModule;
  EXPECT_EQ(SwitchTheme(), 1);
  EXPECT_EQ(View.ThemeModule, before);
  EXPECT_FALSE(ViewFakes.Messages.empty());
}

}  // namespace
