// The ordering and replacement rules of the high-score tables and the entry
// names of computer players.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text.h"
#include "storage/score_tables.h"

namespace {

// A hand table whose used entries carry the given totals, deal seeds 1, 2, ...
HandHiScoreTable HandTable(std::initializer_list<int32_t> totals) {
  HandHiScoreTable t;
  ClearHandHiScoreTable(&t);
  int i = 0;
  for (int32_t total : totals) {
    // The index is raised here, before the seed is assigned from it, so entry 0 gets seed 1.
    HandHiScoreEntry& e = t.Entries[i++];
    TextCopy(e.SeatWind, u"East");
    TextCopy(e.Name, u"Me");
    e.DealSeed = i;
    e.HandTotal = total;
  }
  return t;
}

}  // namespace

TEST(ScoreOrdering, PlaceOfANewHand) {
  struct Case {
    const char* what;
    std::initializer_list<int32_t> totals;
    int32_t candidate;
    int place;
    bool shift;
  };
  const Case cases[] = {
      {"empty table: first entry", {}, 10, 0, false},
      {"strictly higher goes above", {500, 300, 100}, 301, 1, true},
      {"equal goes below the equals", {500, 300, 300, 100}, 300, 3, true},
      {"lowest goes into the first unused entry", {500, 300}, 1, 2, false},
      {"equal to the last used entry goes after it", {500, 300}, 300, 2, false},
  };
  for (const Case& c : cases) {
    HandHiScoreTable t = HandTable(c.totals);
    // Starts as true, so a case that expects false passes only if the function writes the flag.
    // Seed 999 is not in the table, which keeps the rule for replayed deals out of play.
    bool shift = true;
    EXPECT_EQ(PlaceHandHiScore(t, 999, u"Me", c.candidate, &shift), c.place) << c.what;
    EXPECT_EQ(shift, c.shift) << c.what;
  }
}

TEST(ScoreOrdering, AFullTablePushesTheFiftiethOutOnlyForAHigherScore) {
  HandHiScoreTable t;
  ClearHandHiScoreTable(&t);
  for (int i = 0; i < kScoreTableEntries; ++i) {
    TextCopy(t.Entries[i].SeatWind, u"East");
    t.Entries[i].HandTotal = 1000 - 10 * i;  // the 50th holds 510
    t.Entries[i].DealSeed = i + 1;
  }
  bool shift = false;
  EXPECT_EQ(PlaceHandHiScore(t, 777, u"Me", 510, &shift), -1);  // equal to the 50th: out
  // 511 beats the 50th entry's 510 but not the 49th's 520, so it takes the last place.
  const int at = PlaceHandHiScore(t, 777, u"Me", 511, &shift);
  EXPECT_EQ(at, 49);
  EXPECT_TRUE(shift);
  // Placing reports an index and leaves the table alone; the shift is a separate step. Shifting
  // from 0 moves each entry down by one, so the old 49th, 520, ends up last and the old first
  // becomes the second.
  ShiftHandHiScores(&t, 0);
  EXPECT_EQ(t.Entries[49].HandTotal, 520);  // the old 50th fell out
  EXPECT_EQ(t.Entries[1].HandTotal, 1000);
}

TEST(ScoreOrdering, TheSameDealReplayedReplacesOnlyWhenHigher) {
  HandHiScoreTable t = HandTable({500, 300, 100});  // seeds 1, 2, 3
  bool shift = true;
  // Seed and name together identify a replayed hand. It stays at its index and nothing is shifted,
  // so the total alone decides whether it is replaced.
  EXPECT_EQ(PlaceHandHiScore(t, 2, u"Me", 301, &shift), 1);  // in place, even though 301 < 500
  EXPECT_FALSE(shift);
  EXPECT_EQ(PlaceHandHiScore(t, 2, u"Me", 300, &shift), -1);  // equal: unchanged
  EXPECT_EQ(PlaceHandHiScore(t, 2, u"Me", 50, &shift), -1);
  // Another player's hand of the same deal is a new entry.
  EXPECT_EQ(PlaceHandHiScore(t, 2, u"Other", 301, &shift), 1);
  // Under another name 301 is an ordinary new entry: it goes above the 300 and pushes it down.
  EXPECT_TRUE(shift);
}

TEST(ScoreOrdering, GameTableUsesGameIdAndFinalScore) {
  GameHiScoreTable t;
  ClearGameHiScoreTable(&t);
  t.Entries[0].GameId = 11;
  t.Entries[0].FinalScore = 3000;
  TextCopy(t.Entries[0].Name, u"Me");
  t.Entries[1].GameId = 12;
  t.Entries[1].FinalScore = 2000;
  TextCopy(t.Entries[1].Name, u"Me");
  bool shift = false;
  EXPECT_EQ(PlaceGameHiScore(t, 12, u"Me", 2500, &shift), 1);
  EXPECT_FALSE(shift);
  EXPECT_EQ(PlaceGameHiScore(t, 12, u"Me", 2000, &shift), -1);
  // A game with a new id goes below an equal score, into the first unused entry; one point more
  // puts it above.
  EXPECT_EQ(PlaceGameHiScore(t, 13, u"Me", 2000, &shift), 2);
  EXPECT_EQ(PlaceGameHiScore(t, 13, u"Me", 2001, &shift), 1);
  EXPECT_TRUE(shift);
}

TEST(ScoreOrdering, EntryNamesKeepTheComputerSuffix) {
  char16_t hand[kHandEntryNameCap];
  // When name and suffix do not fit together, the name is cut and the suffix stays whole. The 13
  // letters below fit the larger game entry uncut.
  MakeEntryName(u"Christopher", true, hand, kHandEntryNameCap);
  EXPECT_EQ(TextView(hand), u"Christo [AI]");  // 7 + 5 characters
  MakeEntryName(u"Christopher", false, hand, kHandEntryNameCap);
  EXPECT_EQ(TextView(hand), u"Christopher");
  char16_t game[kGameEntryNameCap];
  MakeEntryName(u"Maximilianus1", true, game, kGameEntryNameCap);
  EXPECT_EQ(TextView(game), u"Maximilianus1 [AI]");
}
