// The named tile lists: collation, insertion, find order, and the behaviour on
// empty lists, bad indexes and unknown names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tile_lists.h"
#include "platform/text.h"

namespace {

// Exercises the tile list calls on lists looked up by name, on the per-seat arrays and on local
// TileList objects. The tests share the global lists and count on CreateTileLists, run before each
// of them, to leave those lists empty. Texts reads a whole list back by index, so a test can
// compare order and content at once. MakeList builds local lists for cases where the order must
// not depend on sorting.
std::vector<std::u16string> Texts(const TileList* list) {
  std::vector<std::u16string> out;
  for (int i = 0; i < ListCount(0, list); ++i) out.emplace_back(ListItemText(0, list, i));
  return out;
}

// Sorted is set before the first ListAdd because ListAdd picks the position from it. With false
// the texts stay in the given order, which the search-order cases rely on.
TileList MakeList(bool sorted, std::initializer_list<std::u16string_view> texts) {
  TileList list;
  list.Sorted = sorted;
  for (auto t : texts) ListAdd(0, &list, t);
  return list;
}

class TileListsTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs on lists that were
  // not created.
  void SetUp() override { ASSERT_EQ(CreateTileLists(), 1); }
};

TEST_F(TileListsTest, CollationOrdersHyphensStarsDigitsLetters) {
  struct Case {
    std::u16string_view a, b;
    int sign;
  };
  // The empty text comes first, then hyphens, stars, digits and letters. Letter case does not
  // count, so "B1" equals "b1". A hyphen inside a text does count, which puts "A-B" before "AB",
  // and a text that is the start of another comes before it, as "---" before "----".
  const Case cases[] = {
      {u"---", u"*05", -1},  {u"----", u"*05", -1}, {u"---", u"000", -1}, {u"----", u"!", -1},
      {u"---", u"----", -1}, {u"*05", u"000", -1},  {u"000", u"123", -1}, {u"123", u"B1", -1},
      {u"B1", u"b1", 0},     {u"B9", u"C2", -1},    {u"b5", u"B9", -1},   {u"WE", u"WZ", -1},
      {u"007", u"144", -1},  {u"A-B", u"AB", -1},   {u"", u"---", -1},    {u"ZZ", u"zz", 0},
  };
  for (const Case& c : cases) {
    int r = CompareListTexts(c.a, c.b);
    // Only the sign of the result is compared, since its size carries no meaning here.
    int s = r < 0 ? -1 : r > 0 ? 1 : 0;
    EXPECT_EQ(s, c.sign) << Utf16ToUtf8(c.a) << " vs " << Utf16ToUtf8(c.b);
    int back = CompareListTexts(c.b, c.a);
    // Swapping the arguments must flip the sign. Equal pairs still have to give 0.
    EXPECT_EQ(back < 0 ? -1 : back > 0 ? 1 : 0, -c.sign);
  }
}

TEST_F(TileListsTest, SortedAddPlacesTexts) {
  TileList* pref = FindTileList(u"ListPrefOut");
  ASSERT_NE(pref, nullptr);
  for (auto t : {u"123", u"*05", u"000"}) ListAdd(0, pref, t);
  // "---" sorts before all three texts already there, so ListAdd returns index 0.
  EXPECT_EQ(ListAdd(0, pref, u"---"), 0);
  EXPECT_EQ(Texts(pref), (std::vector<std::u16string>{u"---", u"*05", u"000", u"123"}));
  EXPECT_EQ(ListAdd(0, pref, u"----"), 1);  // after "---", before every non-hyphen text

  TileList* hand = HandLists[0];
  for (auto t : {u"B1", u"B9", u"C2"}) ListAdd(0, hand, t);
  // B5 falls between B1 and B9, so it lands at index 1 and pushes B9 and C2 back.
  EXPECT_EQ(ListAdd(0, hand, u"B5"), 1);
}

TEST_F(TileListsTest, EqualTextsGoAfterExistingEquals) {
  TileList* hand = HandLists[1];
  ListAdd(0, hand, u"B3");
  ListAdd(0, hand, u"C1");
  // The value 7 marks the older "B3", because the two texts are equal to the collation and
  // position alone would not tell which one moved.
  ListSetData(0, hand, 0, 7);
  int at = ListAdd(0, hand, u"b3");
  EXPECT_EQ(at, 1);
  EXPECT_EQ(ListGetData(0, hand, 0), 7);
  EXPECT_EQ(ListItemText(0, hand, 1), u"b3");
}

TEST_F(TileListsTest, InsertionOrderListsAppend) {
  TileList* discards = DiscardLists[2];
  for (auto t : {u"C4", u"B3", u"A"}) ListAdd(0, discards, t);
  EXPECT_EQ(Texts(discards), (std::vector<std::u16string>{u"C4", u"B3", u"A"}));
  EXPECT_EQ(ListInsert(0, discards, u"X1", 0), 0);
  // Index -1 appends. The list holds X1, C4, B3, A by now, so the new item gets index 4.
  EXPECT_EQ(ListInsert(0, discards, u"X2", -1), 4);
  EXPECT_EQ(ListInsert(0, discards, u"X3", 5), 5);   // at the end
  // Six items are in the list, so 6 would be the last index accepted and 7 is refused.
  EXPECT_EQ(ListInsert(0, discards, u"X4", 7), -1);  // beyond the end: nothing
  EXPECT_EQ(ListCount(0, discards), 6);
  // ListInsert ignores sorting in a sorted list too.
  TileList* hand = HandLists[3];
  ListAdd(0, hand, u"B1");
  EXPECT_EQ(ListInsert(0, hand, u"D9", 0), 0);
  EXPECT_EQ(Texts(hand), (std::vector<std::u16string>{u"D9", u"B1"}));
}

TEST_F(TileListsTest, FindSearchOrder) {
  TileList* hand = HandLists[0];
  for (auto t : {u"B3", u"B4", u"C1"}) ListAdd(0, hand, t);
  EXPECT_EQ(ListFind(0, hand, u"b3", 1), 0);  // case-blind
  EXPECT_EQ(ListFind(0, hand, u"B", 0), 0);   // prefix: the first "B" tile
  EXPECT_EQ(ListFind(0, hand, u"C", 0), 2);
  EXPECT_EQ(ListFind(0, hand, u"C", 1), -1);
  EXPECT_EQ(ListFind(0, hand, u"D1", 1), -1);

  // Items 0 and 3 both match and 3 is the answer, so item 0 is tried only after the later items.
  TileList a = MakeList(false, {u"B3", u"C4", u"D5", u"B3"});
  EXPECT_EQ(ListFind(0, &a, u"B3", 1), 3);
  // Here the first hit is item 1, and because item 0 matches as well the result steps back to 0.
  TileList b = MakeList(false, {u"B3", u"B3", u"C4"});
  EXPECT_EQ(ListFind(0, &b, u"B3", 1), 0);
  // A hit on item 1 goes to item 0 only when item 0 matches with case.
  TileList c = MakeList(false, {u"b3", u"B3"});
  // Item 1 hits, but item 0 is "b3" and differs in case, so the answer stays 1. The next search,
  // for "b3", hits item 1 ignoring case and then moves to the exact match at 0.
  EXPECT_EQ(ListFind(0, &c, u"B3", 1), 1);
  EXPECT_EQ(ListFind(0, &c, u"b3", 1), 0);
  TileList one = MakeList(false, {u"WE"});
  EXPECT_EQ(ListFind(0, &one, u"we", 1), 0);
}

TEST_F(TileListsTest, EmptyListsBadIndexesAndUnknownNames) {
  TileList* empty = AllDiscardsList;
  char16_t buf[8] = u"keep";
  // An empty list answers 0 for a bad index, while a list with items answers -1, as checked
  // further down.
  EXPECT_EQ(ListGetData(0, empty, 0), 0);
  EXPECT_EQ(ListFind(0, empty, u"B1", 1), -1);
  // On an empty list the buffer is overwritten with an empty text. With items present, a bad index
  // leaves the buffer alone.
  EXPECT_EQ(TextView(ListGetText(0, empty, 0, buf)), u"");
  ListSetData(0, empty, 0, 5);
  ListDelete(0, empty, 0);
  EXPECT_EQ(ListReplace(0, empty, 0, u"B1", 1), u"");
  EXPECT_EQ(ListCount(0, empty), 0);

  ListAdd(0, empty, u"B1");
  ListSetData(0, empty, 0, 9);
  EXPECT_EQ(ListGetData(0, empty, -1), -1);
  EXPECT_EQ(ListGetData(0, empty, 1), -1);
  TextCopy(buf, u"keep");
  EXPECT_EQ(TextView(ListGetText(0, empty, 1, buf)), u"keep");  // left as it was
  EXPECT_EQ(TextView(ListGetText(0, empty, 0, buf)), u"B1");
  // Neither call may touch the one item. Its value 9 is read back afterwards to show that.
  ListSetData(0, empty, 3, 1);
  ListDelete(0, empty, -1);
  EXPECT_EQ(ListGetData(0, empty, 0), 9);

  TileList* none = FindTileList(u"ListNothing");
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(FindTileList(u"listcards"), nullptr);  // names are exact
  // A null list behaves like an empty one when read, and ListAdd reports -1 instead of an index.
  EXPECT_EQ(ListCount(0, none), 0);
  EXPECT_EQ(ListFind(0, none, u"B1", 0), -1);
  EXPECT_EQ(ListGetData(0, none, 0), 0);
  EXPECT_EQ(ListAdd(0, none, u"B1"), -1);
  TextCopy(buf, u"keep");
  EXPECT_EQ(TextView(ListGetText(0, none, 0, buf)), u"");
}

TEST_F(TileListsTest, ReplaceKeepsValue) {
  TileList* hand = HandLists[2];
  for (auto t : {u"B1", u"C5", u"D9"}) ListAdd(0, hand, t);
  ListSetData(0, hand, 0, 42);
  // The last argument 1 asks for sorting: D1 replaces B1 at index 0 and moves to index 1, between
  // C5 and D9, taking the value 42 along.
  EXPECT_EQ(ListReplace(0, hand, 0, u"D1", 1), u"D1");
  EXPECT_EQ(Texts(hand), (std::vector<std::u16string>{u"C5", u"D1", u"D9"}));
  EXPECT_EQ(ListGetData(0, hand, 1), 42);
  ListSetData(0, hand, 2, 5);
  ListReplace(0, hand, 2, u"A", 0);  // same index without sorting
  EXPECT_EQ(Texts(hand), (std::vector<std::u16string>{u"C5", u"D1", u"A"}));
  EXPECT_EQ(ListGetData(0, hand, 2), 5);
}

TEST_F(TileListsTest, TwentyEightListsWithNamesAndIds) {
  // Names and ids run in step: list k has name k and id kTileListFirstId + k, and both lookups
  // must return the same object.
  for (int k = 0; k < kTileListCount; ++k) {
    TileList* list = FindTileList(TileListNames[k]);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Id, kTileListFirstId + k);
    EXPECT_EQ(TileListById(kTileListFirstId + k), list);
  }
  EXPECT_EQ(FindTileList(u"ListCards"), WallList);
  EXPECT_TRUE(WallList->Sorted);
  EXPECT_FALSE(FindTileList(u"ListOpen3")->Sorted);
  EXPECT_TRUE(FindTileList(u"ListPixels")->Sorted);
  EXPECT_EQ(FindTileList(TextView(HandListNames[3])), HandLists[3]);
  // The unseen counts of seat 1 are kept in the list named "ListVisible1".
  EXPECT_EQ(FindTileList(TextView(UnseenListNames[1])), FindTileList(u"ListVisible1"));
  EXPECT_EQ(DiscardRankList, FindTileList(u"ListPrefOut"));
  EXPECT_EQ(TestHandList, FindTileList(u"ListTestMahjong"));
  EXPECT_EQ(TileListById(8029), nullptr);
  // The per-seat arrays must point to the very lists the names lead to, not to copies.
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(FindTileList(TextView(HandListNames[p])), HandLists[p]);
    EXPECT_EQ(FindTileList(TextView(ExposedListNames[p])), ExposedLists[p]);
    EXPECT_EQ(FindTileList(TextView(DiscardListNames[p])), DiscardLists[p]);
    EXPECT_EQ(FindTileList(TextView(UnseenListNames[p])), UnseenCountLists[p]);
    EXPECT_EQ(FindTileList(TextView(BonusListNames[p])), BonusTileLists[p]);
  }
}

TEST_F(TileListsTest, SelectionIsClearedByReset) {
  for (auto t : {u"001", u"002", u"003"}) ListAdd(0, WallList, t);
  EXPECT_EQ(ListSetSelection(0, WallList, 2), 2);
  EXPECT_EQ(ListGetSelection(0, WallList), 2);
  // Three items allow indexes 0 to 2, so 3 is refused with -1.
  EXPECT_EQ(ListSetSelection(0, WallList, 3), -1);
  // A valid selection is made again first, so that the -1 after ListReset can only come from the
  // reset.
  ListSetSelection(0, WallList, 1);
  ListReset(0, WallList);
  EXPECT_EQ(ListGetSelection(0, WallList), -1);
  EXPECT_EQ(ListCount(0, WallList), 0);
}

}  // namespace
