// The texts and tile strings of a score sheet.
#include "dialogs/score_sheet_text.h"

#include <algorithm>

#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"

// Turns the numbers and codes of a score sheet into language texts and tile strings. The name
// lookups and title lines all return this one buffer, so a result holds only until the next such
// call and must be used or copied before it. BuildResultLine, BonusTileString and MarkClaimedTiles
// write to the caller's buffer instead. Tile strings use two characters per code, and a lower-case
// marker opens a set of four codes; TakeSets and MarkClaimedTiles step through them by that rule.
char16_t ScoreTextBuffer[kScoreTextCap];

namespace {

const char16_t* LoadScoreText(uint32_t number) {
  // Emptied first so that the text of an earlier lookup cannot remain if nothing is loaded.
  ScoreTextBuffer[0] = 0;
  LoadUiString(number, ScoreTextBuffer);
  return ScoreTextBuffer;
}

// Language text `number` formatted with the arguments into out.
template <class... A>
void FormatTextNumber(char16_t* out, size_t cap, uint32_t number, const A&... args) {
  char16_t format[kUiTextCap] = {};
  LoadUiString(number, format);
  FormatText(out, cap, TextView(format), args...);
}

// The parts of a hand title "@<wind>/<deal>/<letter><n>".
struct ParsedTitle {
  char16_t Wind[kSeatWindCap] = {};
  int Deal = 0;
  char16_t Letter = 0;
  int Repeat = 0;
};

// Reads digits from *at and leaves it on the first character that is not one. The value is held at
// 99999, so a long run of digits cannot overflow; without any digit the result is false and the
// value 0.
bool ReadNumber(std::u16string_view text, size_t* at, int* value) {
  size_t start = *at;
  int64_t v = 0;
  while (*at < text.size() && text[*at] >= u'0' && text[*at] <= u'9') {
    v = std::min<int64_t>(v * 10 + (text[*at] - u'0'), 99999);
    ++*at;
  }
  *value = static_cast<int>(v);
  return *at > start;
}

// "@E/2/D3" gives wind E, deal 2, letter D and repeat 3. Text after the last number is ignored. On
// failure, out may be partly filled, so it must not be used.
bool ParseHandTitle(std::u16string_view title, ParsedTitle* out) {
  if (title.empty() || title[0] != u'@') return false;
  size_t slash = title.find(u'/', 1);
  // slash - 1 is the length of the wind, which has to leave room for the terminator.
  if (slash == std::u16string_view::npos || slash - 1 >= kSeatWindCap) return false;
  TextCopy(out->Wind, title.substr(1, slash - 1));
  size_t at = slash + 1;
  if (!ReadNumber(title, &at, &out->Deal)) return false;
  if (at >= title.size() || title[at] != u'/') return false;
  ++at;
  if (at >= title.size()) return false;
  out->Letter = title[at++];
  return ReadNumber(title, &at, &out->Repeat);
}

// "%s/%s%s": the wind, the deal and the repeat text.
const char16_t* TitleLine(std::u16string_view title, bool entryForm) {
  ParsedTitle t;
  // A title that is not in the coded form is shown as it stands.
  if (!ParseHandTitle(title, &t)) {
    TextCopy(ScoreTextBuffer, title);
    return ScoreTextBuffer;
  }
  char16_t wind[16] = {};
  LocalizedWindName(TextView(t.Wind), wind, entryForm ? 0 : 1);
  char16_t deal[64] = {};
  // Deals 1 to 3 have texts of their own, 542 to 544; from 4 on, text 545 takes the number. Deal 0
  // leaves the part empty.
  if (t.Deal >= 1 && t.Deal <= 3) {
    LoadUiString(static_cast<uint32_t>(541 + t.Deal), deal);
  } else if (t.Deal >= 4) {
    FormatTextNumber(deal, std::size(deal), 545, t.Deal);
  }
  char16_t repeat[64] = {};
  if (t.Repeat > 0) {
    // Each group has three fixed texts and a fourth that takes the number. With letter D in an
    // entry title, repeat 2 loads 535, and repeat 5 formats 537 with 5.
    uint32_t first = 538;  // a repeat of the deal
    if (t.Letter == u'D') first = entryForm ? 534 : 1801;  // the dealer's n-th deal
    if (t.Repeat <= 3) {
      LoadUiString(first + static_cast<uint32_t>(t.Repeat) - 1, repeat);
    } else {
      FormatTextNumber(repeat, std::size(repeat), first + 3, t.Repeat);
    }
  }
  FormatText(ScoreTextBuffer, u"%s/%s%s", wind, deal, repeat);
  return ScoreTextBuffer;
}

}  // namespace

// Fan counting is value 2 of the same setting, so tests for a nonzero PayToWinnerOnly hold under
// it too.
bool FanCountScoringOn() { return Settings.Rules.PayToWinnerOnly == 2; }

const char16_t* PointItemName(int k) {
  // An index outside 0-31 asks for this number instead of running into the texts of another group.
  if (k < 0 || k >= 32) return LoadScoreText(0xFFFFFFFF);
  if (FanCountScoringOn() && k == 26) return LoadScoreText(kFanValuelessItemName);
  return LoadScoreText(kPointItemNameFirst + static_cast<uint32_t>(k));
}

const char16_t* DoubleName(int k) {
  if (k < 0 || k >= 32) return LoadScoreText(0xFFFFFFFF);
  return LoadScoreText(kDoubleNameFirst + static_cast<uint32_t>(k));
}

const char16_t* LimitHandName(int code) {
  if (code < 1 || code > kMaxLimitHandCode) return LoadScoreText(0xFFFFFFFF);
  // Codes count from 1 and are added unchanged, so the first limit hand is at kLimitHandNameFirst
  // + 1, unlike items and doubles, which start at their base.
  return LoadScoreText(kLimitHandNameFirst + static_cast<uint32_t>(code));
}

const char16_t* DealerRepeatName(int n) {
  if (n >= 1 && n <= 3) return LoadScoreText(956 + static_cast<uint32_t>(n));
  return LoadScoreText(960);
}

const char16_t* HandTypeLine(std::u16string_view title) { return TitleLine(title, false); }
const char16_t* EntryHandTypeLine(std::u16string_view title) { return TitleLine(title, true); }

void BuildResultLine(char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  out[0] = 0;
  int32_t best = CurrentHandRecord.Sheets[0].ScoreAfter;
  for (const PlayerScoreSheet& s : CurrentHandRecord.Sheets) best = std::max(best, s.ScoreAfter);
  int leaders[4] = {};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (CurrentHandRecord.Sheets[i].ScoreAfter == best) leaders[n++] = i;
  }
  auto name = [](int i) { return TextView(PlayerRecords[i].Name); };
  char16_t t439[kUiTextCap] = {}, t441[kUiTextCap] = {};
  LoadUiString(439, t439);
  LoadUiString(441, t441);
  // At least one player holds the best score, so the default case is a tie of all four. Scores of
  // 2600, 2600, 1900 and 900 name the first two players.
  switch (n) {
    case 1:
      if (leaders[0] == 0 && !Game.AutoPlay) {
        LoadUiString(460, out, static_cast<int>(std::min<size_t>(cap, 0x7FFFFFFF)));
      } else {
        char16_t t440[kUiTextCap] = {};
        LoadUiString(440, t440);
        FormatText(out, cap, u"%s %s", name(leaders[0]), t440);
      }
      break;
    case 2:
      FormatText(out, cap, u"%s %s %s %s", name(leaders[0]), t441, name(leaders[1]), t439);
      break;
    case 3:
      FormatText(out, cap, u"%s, %s %s %s %s", name(leaders[0]), name(leaders[1]), t441, name(leaders[2]),
                 t439);
      break;
    default:
      LoadUiString(438, out, static_cast<int>(std::min<size_t>(cap, 0x7FFFFFFF)));
      break;
  }
}

// Finds how many times an item's unit value is contained in its points: item 8 with 16 points
// gives 2. Under fan counting, any positive value gives 1, so the sheet shows no factor.
int ItemDoublingFactor(int k, int value) {
  if (FanCountScoringOn() && value > 0) return 1;
  switch (k) {
    case 4: case 5: case 6: case 13: return value / 2;
    case 7: case 9: case 11: case 14: case 23: case 24: return value / 4;
    case 8: case 10: case 12: case 21: return value / 8;
    case 15: case 17: case 19: case 22: return value / 16;
    case 16: case 18: case 20: return value / 32;
    default: return 1;
  }
}

void BonusTileString(int32_t field, char16_t* out, size_t cap) {
  if (!out || cap == 0) return;
  out[0] = 0;
  if (field >= 0) return;
  // The bonus tiles are the bits of the negated field, lowest first: -21 is 16 + 4 + 1 and gives
  // "X1X3Y1". Negating in 64 bits also covers the smallest 32-bit value.
  int64_t bits = -static_cast<int64_t>(field);
  static const char16_t* const kCodes[8] = {u"X1", u"X2", u"X3", u"X4", u"Y1", u"Y2", u"Y3", u"Y4"};
  for (int b = 0; b < 8; ++b) {
    if (bits & (int64_t{1} << b)) TextAppend(out, cap, kCodes[b]);
  }
}

bool IsClaimedMarker(std::u16string_view code) {
  if (code.empty()) return false;
  switch (code[0]) {
    case u'b': case u'c': case u'd': case u'w': case u'l': case u'y': return true;
    default: return false;
  }
}

// Returns the length of the first n sets in characters, not codes: a marked set and a plain one
// give 8 + 6 = 14. The result never passes the end of the string and is kept even. With out null,
// it only measures.
size_t TakeSets(std::u16string_view melds, char16_t* out, size_t cap, int n) {
  size_t at = 0;
  for (int set = 0; set < n && at + 1 < melds.size(); ++set) {
    size_t codes = IsClaimedMarker(melds.substr(at, 2)) ? 4 : 3;
    at = std::min(melds.size(), at + 2 * codes);
  }
  at -= at % 2;
  if (out && cap > 0) TextCopy(out, cap, melds.substr(0, at));
  return at;
}

void MarkClaimedTiles(char16_t* melds, size_t cap) {
  if (!melds || cap == 0) return;
  size_t length = TextLength(melds, cap);
  std::u16string_view text(melds, length);
  size_t at = 0;
  while (at + 1 < length) {
    if (!IsClaimedMarker(text.substr(at, 2))) {
      at += 2;
      continue;
    }
    size_t fourth = at + 6;
    bool backAtEnd = fourth + 1 < length && IsClaimedMarker(text.substr(fourth, 2));
    // The marker becomes an ordinary tile code unless the set's fourth code is a marker too:
    // "b5B5B5B5" turns into "B5B5B5B5", while "b5B5B5b5" stays as it is.
    if (!backAtEnd) melds[at] = UpperCase(melds[at]);
    at += 8;  // the marker and the set's three following codes
  }
}

// Upper-case codes map to tile faces: "C5" is column 4 of row 1, "Y1" column 4 of row 4. An
// unknown code returns false and leaves column and row untouched, which DrawSheetTiles relies on
// to repeat the previous tile.
bool SheetTileCell(std::u16string_view code, int* column, int* row) {
  if (code.size() < 2) return false;
  char16_t a = code[0], b = code[1];
  int rank = (b >= u'1' && b <= u'9') ? b - u'0' : 0;
  auto set = [&](int c, int r) {
    *column = c;
    *row = r;
    return true;
  };
  if ((a == u'B' || a == u'C' || a == u'D') && rank >= 1) return set(rank - 1, a == u'B' ? 0 : a == u'C' ? 1 : 2);
  if (a == u'L') {
    if (b == u'G') return set(0, 3);
    if (b == u'R') return set(1, 3);
    if (b == u'W') return set(2, 3);
  }
  if (a == u'W') {
    if (b == u'E') return set(3, 3);
    if (b == u'S') return set(4, 3);
    if (b == u'W') return set(5, 3);
    if (b == u'Z') return set(6, 3);
  }
  if (a == u'X' && rank >= 1 && rank <= 4) return set(rank - 1, 4);
  if (a == u'Y' && rank >= 1 && rank <= 4) return set(rank + 3, 4);
  // Markers still in lower case share one cell with T0, whatever their second character.
  if ((a == u'T' && b == u'0') || IsClaimedMarker(code)) return set(7, 3);
  return false;
}
