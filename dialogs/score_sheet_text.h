// The texts and tile strings of a score sheet: names of point items, doubles
// and limit hands, readable hand titles, the result line of a game's end, and
// the small helpers that cut a meld string into sets and mark the face-down
// tiles of concealed kongs.
//
// Every text helper returns ScoreTextBuffer (200 characters), which the next
// call overwrites; a missing language text gives the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t kScoreTextCap = 200;
extern char16_t ScoreTextBuffer[kScoreTextCap];

// Language texts of the sheet.
constexpr uint32_t kPointItemNameFirst = 1749;  // + item 0-31
constexpr uint32_t kFanValuelessItemName = 775;  // item 26 in fan-count scoring
constexpr uint32_t kDoubleNameFirst = 725;       // + double 0-31
constexpr uint32_t kLimitHandNameFirst = 779;    // + limit-hand code 1-20
constexpr int kMaxLimitHandCode = 20;

// Fan-count scoring: the rules pay the winner only in fans (PayToWinnerOnly 2).
bool FanCountScoringOn();

const char16_t* PointItemName(int k);
const char16_t* DoubleName(int k);
// Empty for a code outside 1-20.
const char16_t* LimitHandName(int code);
const char16_t* DealerRepeatName(int n);
// "@East/2/R1" -> "East wind/2nd deal/1st repeat" (long wind name); a title
// that does not start with "@" comes back unchanged.
const char16_t* HandTypeLine(std::u16string_view title);
// The same with the short wind name and the ordinal texts of a high-score entry.
const char16_t* EntryHandTypeLine(std::u16string_view title);
// The result line of the game's end into out (cap characters): who leads.
void BuildResultLine(char16_t* out, size_t cap);

// How many sets an item's points stand for (1 for the items that are not
// counted per set).
int ItemDoublingFactor(int k, int value);

// The bonus tiles of a negative limit-hand field as codes "X1".."Y4"; "" for
// a field of 0 or above. out holds at least 17 characters.
void BonusTileString(int32_t field, char16_t* out, size_t cap);
// A claimed-set marker: a code whose first letter is b, c, d, w, l or y.
bool IsClaimedMarker(std::u16string_view code);
// The first n sets of a meld string into out (a set is three codes, four when
// its first code is a marker); stops at the end of the string. Returns the
// number of characters taken.
size_t TakeSets(std::u16string_view melds, char16_t* out, size_t cap, int n);
// Puts the marker of every set that is not face-down at both ends into upper
// case, so a claimed kong shows four faces and a concealed one shows tile
// backs at its ends. Works in place on a terminated string of cap characters.
void MarkClaimedTiles(char16_t* melds, size_t cap);

// The cell of the tile sheet (column, row) of a two-character code; false for
// a code that has none (the previous cell is then used again).
bool SheetTileCell(std::u16string_view code, int* column, int* row);
