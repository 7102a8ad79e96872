// The texts and tile strings of the score sheet.
#include <gtest/gtest.h>

#include "dialogs/score_sheet_text.h"
#include "points_fixture.h"

namespace {

using ScoreSheetText = PointsTest;

// Checks the functions that turn score-sheet codes into display text, tile strings and tile-sheet
// cells. Most tests run a table of inputs and expected results, and the failure message prints the
// input. Expected wording is looked up by text number through the fixture, except the hand titles,
// which are compared as literal English. Some functions also read shared state: the payment rule,
// the auto-play flag and the scores in the current hand record, so a test sets these before it
// calls them.
TEST_F(ScoreSheetText, NamesOfItemsDoublesAndLimitHands) {
  EXPECT_EQ(TextView(PointItemName(26)), Text(1775));
  EXPECT_EQ(TextView(DoubleName(11)), Text(736));
  EXPECT_EQ(TextView(LimitHandName(3)), Text(782));
  // Codes from a file outside the table name nothing.
  for (int code : {0, -5, 21, 1000}) EXPECT_EQ(TextView(LimitHandName(code)), u"") << code;
  EXPECT_EQ(TextView(PointItemName(32)), u"");
  EXPECT_EQ(TextView(DoubleName(-1)), u"");
  // Fan-count scoring names item 26 differently.
  Settings.Rules.PayToWinnerOnly = 2;
  EXPECT_EQ(TextView(PointItemName(26)), Text(775));
  EXPECT_EQ(TextView(PointItemName(25)), Text(1774));
  struct Case {
    int n;
    uint32_t text;
  } repeats[] = {{1, 957}, {2, 958}, {3, 959}, {4, 960}, {0, 960}, {-2, 960}};
  // Only 1, 2 and 3 have texts of their own. The tested values outside that range, 0 and -2 as
  // well as 4, share text 960.
  for (const Case& c : repeats) EXPECT_EQ(TextView(DealerRepeatName(c.n)), Text(c.text)) << c.n;
}

TEST_F(ScoreSheetText, HandTitlesInTheirTwoForms) {
  struct Case {
    const char16_t* title;
    const char16_t* window;
    const char16_t* entry;
  } cases[] = {
      {u"@East/1/R0", u"East wind/1st deal", u"East/1st deal"},
      {u"@South/2/R1", u"South wind/2nd deal, 1st repeat", u"South/2nd deal, 1st repeat"},
      {u"@West/4/R5", u"West wind/4th deal, 5th repeat", u"West/4th deal, 5th repeat"},
      {u"@North/3/D2", u"North wind/3rd deal, East's 2nd deal", u"North/3rd deal, 2 East wins"},
      {u"@East/2/D7", u"East wind/2nd deal, East's 7th deal", u"East/2nd deal, 7 East wins"},
      {u"East", u"East", u"East"},             // not a coded title: unchanged
      {u"@East/x/R1", u"@East/x/R1", u"@East/x/R1"},  // malformed: unchanged
      {u"@VeryLongWind/1/R1", u"@VeryLongWind/1/R1", u"@VeryLongWind/1/R1"},
  };
  for (const Case& c : cases) {
    // A coded title is @wind/deal/ plus R or D and a number. R0 adds nothing and R1 adds the 1st
    // repeat, while D2 reads as East's 2nd deal in the window form but as 2 East wins in the entry
    // form.
    EXPECT_EQ(TextView(HandTypeLine(c.title)), c.window) << Utf16ToUtf8(c.title);
    EXPECT_EQ(TextView(EntryHandTypeLine(c.title)), c.entry) << Utf16ToUtf8(c.title);
  }
}

TEST_F(ScoreSheetText, ResultLineNamesTheLeaders) {
  struct Case {
    int scores[4];
    int autoPlay;
    std::u16string expect;
  } cases[] = {
      {{2500, 1900, 1800, 1800}, 0, Text(460)},
      {{2500, 1900, 1800, 1800}, 1, u"Anna " + Text(440)},
      {{1900, 2500, 1800, 1800}, 0, u"Bertil " + Text(440)},
      {{2100, 2100, 1800, 2000}, 0, u"Anna " + Text(441) + u" Bertil " + Text(439)},
      {{1800, 2100, 2100, 2100}, 0, u"Bertil, Cecilia " + Text(441) + u" David " + Text(439)},
      {{2000, 2000, 2000, 2000}, 0, Text(438)},
  };
  for (const Case& c : cases) {
    // The line is built from the scores after the hand in the current record, not from the
    // players' running scores, so all four sheets are filled for each case.
    for (int i = 0; i < 4; ++i) CurrentHandRecord.Sheets[i].ScoreAfter = c.scores[i];
    Game.AutoPlay = c.autoPlay;
    char16_t line[200];
    BuildResultLine(line, 200);
    // Player 0 leading alone gets text 460 without a name, but with auto-play on he is named like
    // the others. With 2100, 2100, 1800 and 2000 the first two tie and are joined by text 441, and
    // four equal scores give text 438 with no names.
    EXPECT_EQ(TextView(line), c.expect);
  }
  char16_t small[8];
  BuildResultLine(small, 8);
  // The record still holds the last case, four equal scores. Its text is cut to 7 characters,
  // which leaves the eighth place for the terminator.
  EXPECT_EQ(TextView(small).size(), 7u);
}

TEST_F(ScoreSheetText, DoublingFactorCountsTheSets) {
  struct Case {
    int item, value, expect;
  } cases[] = {
      {4, 4, 2},   {13, 2, 1},  {7, 8, 2},  {24, 4, 1},  {8, 16, 2}, {21, 8, 1},
      {15, 32, 2}, {22, 48, 3}, {16, 64, 2}, {20, 32, 1}, {0, 20, 1}, {2, 2, 1}, {31, 30, 1},
  };
  // The item decides the factor, not the value alone: a value of 4 gives 2 for item 4 but 1 for
  // item 24, and 32 gives 2 for item 15 but 1 for item 20.
  for (const Case& c : cases) EXPECT_EQ(ItemDoublingFactor(c.item, c.value), c.expect) << c.item;
  Settings.Rules.PayToWinnerOnly = 2;
  // Under this payment rule the same inputs that gave 2 above give 1.
  EXPECT_EQ(ItemDoublingFactor(4, 4), 1);
  EXPECT_EQ(ItemDoublingFactor(16, 64), 1);
}

TEST_F(ScoreSheetText, BonusTilesFromTheNegatedBitSet) {
  struct Case {
    int32_t field;
    const char16_t* expect;
  } cases[] = {
      {0, u""}, {5, u""}, {-1, u"X1"}, {-65, u"X1Y3"}, {-255, u"X1X2X3X4Y1Y2Y3Y4"}, {-256, u""},
      {INT32_MIN, u""},
  };
  for (const Case& c : cases) {
    // Eight tiles of two characters each plus the terminator make 17.
    char16_t out[17];
    BonusTileString(c.field, out, 17);
    // Only a negative field holds tiles, and its negated value is the bit set: bits 0 to 3 are X1
    // to X4 and bits 4 to 7 are Y1 to Y4. So -65 becomes 65, which is 64 + 1, giving X1 and Y3.
    // -256 sets only bit 8, which names no tile, and INT32_MIN has no positive counterpart in 32
    // bits.
    EXPECT_EQ(TextView(out), c.expect) << c.field;
  }
}

TEST_F(ScoreSheetText, SetsAndMarkersOfTheMeldString) {
  // A concealed kong of B5 (backs at both ends), a claimed kong of WE, a pung.
  const char16_t* melds = u"b5B5B5b5wEWEWEWEC3C3C3";
  char16_t out[40];
  struct Take {
    int n;
    const char16_t* expect;
  } takes[] = {
      {0, u""}, {1, u"b5B5B5b5"}, {2, u"b5B5B5b5wEWEWEWE"}, {3, u"b5B5B5b5wEWEWEWEC3C3C3"},
      {9, u"b5B5B5b5wEWEWEWEC3C3C3"},
  };
  for (const Take& t : takes) {
    // The result is the number of characters copied, two per tile. Asking for 9 sets when there
    // are 3 copies the whole string.
    EXPECT_EQ(TakeSets(melds, out, 40, t.n), TextLength(t.expect));
    EXPECT_EQ(TextView(out), t.expect) << t.n;
  }
  // A marker at the very end, and a kong cut short: never past the string.
  EXPECT_EQ(TakeSets(u"B1B1B1d", out, 40, 3), 6u);
  // The lower-case first tile announces a kong of four tiles, but only two follow, so 4 characters
  // are returned instead of 8.
  EXPECT_EQ(TakeSets(u"c2C2", out, 40, 1), 4u);

  struct Mark {
    const char16_t* in;
    const char16_t* out;
  } marks[] = {
      {u"b5B5B5b5wEWEWEWEC3C3C3", u"b5B5B5b5WEWEWEWEC3C3C3"},
      {u"lRLRLRLR", u"LRLRLRLR"},
      {u"C1C2C3d9D9D9d9", u"C1C2C3d9D9D9d9"},
      {u"yy", u"Yy"},         // look-ahead past the end means no marker
      {u"b5B5B5", u"B5B5B5"},  // a kong cut short
  };
  for (const Mark& m : marks) {
    char16_t buf[37];
    // The marking rewrites the string in place, so the literal is first copied into a writable
    // buffer.
    TextCopy(buf, m.in);
    MarkClaimedTiles(buf, 37);
    // A lower-case first tile loses its marker unless the fourth tile is lower-case too. That
    // keeps the concealed kong b5B5B5b5 as it is and turns wEWEWEWE into WEWEWEWE.
    EXPECT_EQ(TextView(buf), m.out) << Utf16ToUtf8(m.in);
  }
  EXPECT_TRUE(IsClaimedMarker(u"y1"));
  EXPECT_FALSE(IsClaimedMarker(u"x1"));
  EXPECT_FALSE(IsClaimedMarker(u""));
}

TEST_F(ScoreSheetText, TileSheetCells) {
  struct Case {
    const char16_t* code;
    bool found;
    int column, row;
  } cases[] = {
      {u"B1", true, 0, 0}, {u"C9", true, 8, 1}, {u"D5", true, 4, 2}, {u"LG", true, 0, 3}, {u"LW", true, 2, 3},
      {u"WE", true, 3, 3}, {u"WZ", true, 6, 3}, {u"X1", true, 0, 4}, {u"Y4", true, 7, 4}, {u"T0", true, 7, 3},
      {u"b5", true, 7, 3}, {u"wE", true, 7, 3}, {u"B0", false, 0, 0}, {u"X5", false, 0, 0}, {u"QQ", false, 0, 0},
      {u"B", false, 0, 0},
  };
  for (const Case& c : cases) {
    int column = -1, row = -1;
    // Rows 0 to 2 hold the suits B, C and D with the column one less than the digit, so C9 is
    // column 8 of row 1. Row 3 holds the honours and row 4 the X and Y tiles. T0 and the
    // lower-case codes share column 7 of row 3.
    EXPECT_EQ(SheetTileCell(c.code, &column, &row), c.found) << Utf16ToUtf8(c.code);
    // For codes that are not found, the zeros in the table are only fillers and are not compared.
    if (c.found) {
      EXPECT_EQ(column, c.column) << Utf16ToUtf8(c.code);
      EXPECT_EQ(row, c.row) << Utf16ToUtf8(c.code);
    }
  }
}

}  // namespace
