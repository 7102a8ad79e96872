// Tile codes, seat-wind keys with their localized names, the UI text lookup
// and the small text helpers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_state.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "tests/support/module_image.h"

namespace {

// A language module with the wind texts, installed as LanguageModule.
class LanguageFixture : public ::testing::Test {
 protected:
  // Module owns the loaded module and LanguageModule only borrows it. Two entries are chosen for
  // the tests below: text 446 is longer than the 10 characters a wind name may have, and number
  // 567 is absent so that the phrase for South comes out empty.
  void SetUp() override {
    std::vector<ResourceEntry> entries = {
        StringEntry(397, u"East"),       StringEntry(395, u"South"),        StringEntry(394, u"West"),
        StringEntry(396, u"North"),      StringEntry(443, u"East wind"),    StringEntry(444, u"South wind"),
        StringEntry(445, u"West wind"),  StringEntry(446, u"North windXYZ"), StringEntry(566, u"from East"),
        StringEntry(569, u"from the far northern seat"), StringEntry(700, u"Hello, world"),
    };
    std::vector<uint8_t> image = BuildModuleImage(entries);
    Module.reset(LoadResourceModuleMemory(image.data(), image.size()));
    ASSERT_NE(Module, nullptr);
    LanguageModule = Module.get();
  }
  // gtest runs this before the fixture is destroyed, so the global pointer is cleared while Module
  // is still alive.
  void TearDown() override { LanguageModule = nullptr; }
  ResourceModulePtr Module;
};

TEST_F(LanguageFixture, LoadUiStringCutsAndReportsMissingTexts) {
  char16_t buf[32] = u"old";
  EXPECT_EQ(TextView(LoadUiString(700, buf)), u"Hello, world");
  EXPECT_EQ(TextView(LoadUiString(701, buf)), u"");  // a number the module lacks
  // Six units hold five characters and the terminator, so "Hello, world" is cut to "Hello".
  char16_t small[6];
  EXPECT_EQ(TextView(LoadUiString(700, small)), u"Hello");
  char16_t untouched[4] = u"abc";
  // With a capacity of 0 or less not even a terminator is written, and the buffer pointer comes
  // back unchanged.
  EXPECT_EQ(LoadUiString(700, untouched, 0), untouched);
  EXPECT_EQ(TextView(untouched), u"abc");
  EXPECT_EQ(LoadUiString(700, untouched, -5), untouched);
  EXPECT_EQ(TextView(untouched), u"abc");
  EXPECT_EQ(LoadUiString(700, nullptr, 10), nullptr);
  LoadUiString(700, UiTextBuffer);
  EXPECT_EQ(TextView(UiTextBuffer), u"Hello, world");
}

// This test uses no fixture, so no module is installed. The lookups must still overwrite the old
// content with an empty text.
TEST(UiTextTest, MissingModuleGivesEmptyText) {
  LanguageModule = nullptr;
  char16_t buf[16] = u"old";
  EXPECT_EQ(TextView(LoadUiString(397, buf)), u"");
  char16_t wind[11] = u"old";
  EXPECT_EQ(TextView(LocalizedWindName(u"East", wind, 0)), u"");
}

TEST_F(LanguageFixture, WindNamesAndPhrases) {
  struct Case {
    std::u16string_view key;
    int longName;
    std::u16string_view shown;
  };
  // Keys must match in full and in case: "north", "Eas" and "East " all give an empty text. The
  // key is a fixed English word, while the text shown comes from the module.
  const Case cases[] = {
      {u"East", 0, u"East"},       {u"South", 0, u"South"},       {u"West", 0, u"West"},
      {u"North", 0, u"North"},     {u"East", 1, u"East wind"},    {u"West", 1, u"West wind"},
      {u"North", 1, u"North wind"},  // cut to 10 characters
      {u"north", 0, u""},          {u"", 0, u""},                 {u"Eas", 1, u""},
      {u"East ", 0, u""},
  };
  for (const Case& c : cases) {
    // The junk content proves that an unknown key really writes an empty text. The buffer has 32
    // units, so the cut at 10 characters is the function's own limit.
    char16_t buf[32] = u"junk";
    EXPECT_EQ(TextView(LocalizedWindName(c.key, buf, c.longName)), c.shown) << Utf16ToUtf8(c.key);
  }
  char16_t phrase[40];
  EXPECT_EQ(TextView(LocalizedWindPhrase(u"East", phrase)), u"from East");
  EXPECT_EQ(TextView(LocalizedWindPhrase(u"North", phrase)), u"from the far norther");  // 20 characters
  EXPECT_EQ(TextView(LocalizedWindPhrase(u"South", phrase)), u"");  // the module lacks 567
  EXPECT_EQ(TextView(LocalizedWindPhrase(u"WEST", phrase)), u"");
  // A buffer smaller than the limit cuts further: three units leave room for "So" and the
  // terminator.
  char16_t tiny[3];
  EXPECT_EQ(TextView(LocalizedWindName(u"South", tiny, 0)), u"So");
}

TEST(SeatWindTest, KeysLettersAndNumbers) {
  EXPECT_EQ(WindLetter(u"East"), u"E");
  EXPECT_EQ(WindLetter(u"South"), u"S");
  EXPECT_EQ(WindLetter(u"West"), u"W");
  // North has the letter Z, as in the tile code "WZ".
  EXPECT_EQ(WindLetter(u"North"), u"Z");
  EXPECT_EQ(WindLetter(u"east"), u"");
  EXPECT_EQ(SeatWindNumber(u"East"), 1);
  EXPECT_EQ(SeatWindNumber(u"South"), 2);
  EXPECT_EQ(SeatWindNumber(u"West"), 3);
  EXPECT_EQ(SeatWindNumber(u"North"), 4);
  // 4 is also the answer for texts that are no wind, so a result of 4 does not prove that the seat
  // is North.
  EXPECT_EQ(SeatWindNumber(u""), 4);
  EXPECT_EQ(SeatWindNumber(u"Middle"), 4);
  // The seats form a ring of four, so the one before seat 0 is seat 3.
  EXPECT_EQ(PreviousSeat(0), 3);
  EXPECT_EQ(PreviousSeat(2), 1);

  ResetGameState();
  // Seat 0 is also the answer when no record holds "East", so a caller cannot tell the two cases
  // apart.
  EXPECT_EQ(FindEastSeat(), 0);  // nobody is East
  TextCopy(PlayerRecords[0].SeatWind, u"North");
  TextCopy(PlayerRecords[1].SeatWind, u"East");
  EXPECT_EQ(FindEastSeat(), 1);
  TextCopy(Game.RoundWindName, u"West");
  EXPECT_EQ(RoundWindLetter(), u"W");
  TextCopy(Game.RoundWindName, u"");
  EXPECT_EQ(RoundWindLetter(), u"");
}

TEST(TileCodeTest, KindsAndRanks) {
  EXPECT_TRUE(IsSuitTile(u"B1"));
  EXPECT_TRUE(IsSuitTile(u"D9"));
  EXPECT_FALSE(IsSuitTile(u"LG"));
  EXPECT_TRUE(IsHonourTile(u"LR"));
  EXPECT_TRUE(IsHonourTile(u"WZ"));
  EXPECT_FALSE(IsHonourTile(u"X1"));
  EXPECT_TRUE(IsBonusTile(u"X3"));
  EXPECT_TRUE(IsBonusTile(u"Y4"));
  EXPECT_FALSE(IsBonusTile(u""));
  EXPECT_FALSE(IsSuitTile(u""));
  EXPECT_EQ(TileRank(u"C7"), 7);
  // A code without a second character has rank 0, as has the empty text.
  EXPECT_EQ(TileRank(u"B"), 0);
  EXPECT_EQ(TileRank(u""), 0);
}

TEST(TextHelperTest, FindSubstringPositions) {
  struct Case {
    std::u16string_view text, part;
    int pos;
  };
  // Positions count from 1 and 0 means not found: "B2" in "B1B2B3" is at 3. Case matters, and an
  // empty part is found at 1 even in an empty text.
  const Case cases[] = {
      {u"B1B2B3", u"B2", 3}, {u"B1B2B3", u"B1", 1}, {u"B1B2B3", u"b2", 0}, {u"B1", u"", 1},
      {u"", u"", 1},         {u"B1", u"B1B2", 0},   {u"abc", u"c", 3},     {u"", u"a", 0},
  };
  for (const Case& c : cases) {
    // Both functions must agree on every row of the table.
    EXPECT_EQ(FindSubstring(c.text, c.part), c.pos);
    EXPECT_EQ(FindTextPosition(c.text, c.part), c.pos);
  }
  char16_t text[8] = u"Pung b3";
  EXPECT_EQ(TextView(ToUpperInPlace(text)), u"PUNG B3");
  EXPECT_EQ(TextView(ToLowerInPlace(text)), u"pung b3");
}

TEST(ExposedSetsTest, CountExposedKongsLooksAtSetsStartingUpToIndexEight) {
  ResetGameState();
  ASSERT_EQ(CreateTileLists(), 1);
  TileList* open = ExposedLists[1];
  // The marker is written at the index ListAdd returns, so each tile of a set carries it, not just
  // the first.
  auto addSet = [&](std::u16string_view code, int n, int32_t marker) {
    for (int i = 0; i < n; ++i) ListSetData(0, open, ListAdd(0, open, code), marker);
  };
  EXPECT_EQ(CountExposedKongs(1), 0);
  addSet(u"B1", 4, SetMarkerClaimedKong);     // 0-3
  addSet(u"C2", 3, SetMarkerPung);            // 4-6
  addSet(u"D3", 4, SetMarkerConcealedKong);   // 7-10
  // The two kongs start at 0 and 7 and both count. The pung between them does not.
  EXPECT_EQ(CountExposedKongs(1), 2);
  addSet(u"WE", 4, SetMarkerPromotedKong);    // 11-14: starts after 8
  // The third kong starts at index 11, past the last start looked at, so the result stays 2.
  EXPECT_EQ(CountExposedKongs(1), 2);
  EXPECT_EQ(CountExposedKongs(0), 0);
  // A seat number outside 0 to 3 gives 0.
  EXPECT_EQ(CountExposedKongs(7), 0);
}

}  // namespace

namespace {

// The English module carries every text the tiles and the deal use, and the
// announcement formats as the seat draw fills it.
TEST(EnglishModuleTest, HasTheTextsOfTheTilesAndTheDeal) {
  ModuleLoadResult result;
  ResourceModulePtr eng(LoadResourceModuleFile(std::string(ZQ_BIN_DIR) + "/zqlangceENG.dll", &result));
  ASSERT_NE(eng, nullptr) << result;
  const uint32_t numbers[] = {359, 360, 361, 394, 395, 396, 397, 402, 403, 421,
                              443, 444, 445, 446, 447, 566, 567, 568, 569};
  // The number is printed on failure, so one run names every text that is empty.
  for (uint32_t n : numbers) EXPECT_FALSE(ModuleString(eng.get(), n).empty()) << n;
  LanguageModule = eng.get();
  char16_t wind[11];
  EXPECT_EQ(TextView(LocalizedWindName(u"North", wind, 1)), u"North wind");
  EXPECT_EQ(TextView(LocalizedWindName(u"West", wind, 0)), u"West");
  char16_t out[256];
  FormatResult r = FormatText(out, ModuleString(eng.get(), 360), u"Anna", u"East");
  // No mismatches means the format's placeholders fit the two text arguments.
  EXPECT_EQ(r.mismatches, 0);
  EXPECT_NE(TextView(out).find(u"Anna"), std::u16string_view::npos);
  // The pointer must be cleared before eng goes out of scope and frees the module.
  LanguageModule = nullptr;
}

}  // namespace
