// Tile codes, seat-wind keys and their localized names, and small text helpers.
#include "engine/tiles.h"

#include "engine/game_state.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/text.h"

// Classifies tile codes by their first character and turns seat-wind keys into shown text, tile
// letters and seat numbers. The key lookups go through WindKeyIndex, whose result indexes parallel
// four-entry tables, so each table must keep the East, South, West, North order of SeatWindKeys.
// The other functions scan player records and exposed lists or wrap the platform text calls.
const std::u16string_view SeatWindKeys[4] = {kEastKey, kSouthKey, kWestKey, kNorthKey};

namespace {

// An empty code gives 0, which equals no tile letter, so the class tests below are false for it.
char16_t FirstChar(std::u16string_view code) { return code.empty() ? 0 : code[0]; }

// Index 0-3 of a wind key (exact case), -1 for any other text.
int WindKeyIndex(std::u16string_view key) {
  for (int k = 0; k < 4; ++k) {
    if (key == SeatWindKeys[k]) return k;
  }
  return -1;
}

char16_t* LoadWindText(std::u16string_view key, const uint32_t (&numbers)[4], size_t maxChars, char16_t* buffer,
                       size_t cap) {
  if (!buffer || cap == 0) return buffer;
  buffer[0] = 0;
  int k = WindKeyIndex(key);
  if (k < 0) return buffer;
  // The smaller of the buffer and the character limit plus its NUL: with maxChars 10, a cap of 64
  // gives 11 and a cap of 6 stays 6.
  size_t room = cap < maxChars + 1 ? cap : maxChars + 1;
  LoadUiString(numbers[k], buffer, static_cast<int>(room));
  return buffer;
}

}  // namespace

bool IsSuitTile(std::u16string_view code) {
  char16_t c = FirstChar(code);
  return c == u'B' || c == u'C' || c == u'D';
}
bool IsHonourTile(std::u16string_view code) {
  char16_t c = FirstChar(code);
  return c == u'L' || c == u'W';
}
bool IsBonusTile(std::u16string_view code) {
  char16_t c = FirstChar(code);
  return c == u'X' || c == u'Y';
}
bool IsDragonTile(std::u16string_view code) { return FirstChar(code) == u'L'; }
bool IsWindTile(std::u16string_view code) { return FirstChar(code) == u'W'; }

// The size test keeps an empty code away from substr(1), which would throw.
int TileRank(std::u16string_view code) { return code.size() < 2 ? 0 : TextToInt(code.substr(1)); }

char16_t* LocalizedWindName(std::u16string_view key, char16_t* buffer, size_t cap, int longName) {
  // In key order the short-name numbers do not ascend, so they need a table rather than a base
  // plus the index.
  static constexpr uint32_t kShort[4] = {397, 395, 394, 396};
  static constexpr uint32_t kLong[4] = {443, 444, 445, 446};
  return LoadWindText(key, longName ? kLong : kShort, 10, buffer, cap);
}

char16_t* LocalizedWindPhrase(std::u16string_view key, char16_t* buffer, size_t cap) {
  static constexpr uint32_t kPhrase[4] = {566, 567, 568, 569};
  return LoadWindText(key, kPhrase, 20, buffer, cap);
}

std::u16string_view WindLetter(std::u16string_view key) {
  static constexpr std::u16string_view kLetters[4] = {u"E", u"S", u"W", u"Z"};
  int k = WindKeyIndex(key);
  return k < 0 ? std::u16string_view() : kLetters[k];
}

std::u16string_view RoundWindLetter() { return WindLetter(TextView(Game.RoundWindName)); }

int SeatWindNumber(std::u16string_view key) {
  int k = WindKeyIndex(key);
  // North (index 3) and an unknown key (-1) both end up as 4, so callers cannot tell them apart by
  // this result.
  return k >= 0 && k < 3 ? k + 1 : 4;
}

int FindEastSeat() {
  for (int p = 0; p < kSeatCount; ++p) {
    if (TextView(PlayerRecords[p].SeatWind) == kEastKey) return p;
  }
  return 0;
}

int PreviousSeat(int seat) { return seat == 0 ? 3 : seat - 1; }

int CountExposedKongs(int player) {
  if (player < 0 || player >= kSeatCount) return 0;
  TileList* list = FindTileList(TextView(ExposedListNames[player]));
  int count = ListCount(0, list);
  int kongs = 0;
  // Walks set by set, since a kong fills four entries and any other set three. A kong followed by
  // two triplets is read at 0, 4 and 7; the next start, 10, ends the loop.
  for (int start = 0; start < count && start <= 8;) {
    bool kong = IsKongMarker(ListGetData(0, list, start));
    if (kong) ++kongs;
    start += kong ? 4 : 3;
  }
  return kongs;
}

char16_t* ToLowerInPlace(char16_t* text, size_t cap) {
  TextToLower(text, cap);
  return text;
}
char16_t* ToUpperInPlace(char16_t* text, size_t cap) {
  TextToUpper(text, cap);
  return text;
}

int FindSubstring(std::u16string_view text, std::u16string_view part) {
  if (part.empty()) return 1;
  if (part.size() > text.size()) return 0;
  size_t at = TextFind(text, part);
  // The shift to a 1-based position leaves 0 free to mean absent: "Z" in "WZ" is found at 1 and
  // returns 2.
  return at == TextNotFound ? 0 : static_cast<int>(at) + 1;
}

int FindTextPosition(std::u16string_view text, std::u16string_view part) { return FindSubstring(text, part); }

bool IsValidTileCode(std::u16string_view c) {
  // Must come first, because c[0] and c[1] are read unchecked below.
  if (c.size() != 2) return false;
  switch (c[0]) {
    case u'B': case u'C': case u'D': return c[1] >= u'1' && c[1] <= u'9';
    case u'L': return c[1] == u'G' || c[1] == u'R' || c[1] == u'W';
    case u'W': return c[1] == u'E' || c[1] == u'S' || c[1] == u'W' || c[1] == u'Z';
    case u'X': case u'Y': return c[1] >= u'1' && c[1] <= u'4';
    default: return false;
  }
}
