// What the rules dialog shows for a rule set: the rows of the three scoring
// lists with their values, marks, explanations and examples, the table of
// the rules page, and the scroll arithmetic of that page.
#include "dialogs/rules_dialog.h"
#include "dialogs/limit_hands_dialog.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/message.h"
#include "platform/text.h"

// Turns a rule set into the texts and values the dialog shows, without touching a window. The
// points and doubles lists start from a fixed table of candidates, whose position selects the
// language texts, and rows the rules exclude are dropped only when the final rows are built. Limit
// hands come from the enabled marks instead, and the rules page from one fixed sequence of labels.
// RulesMemory is the only state kept here and belongs to the dialog code; the functions depend on
// their arguments and the language texts.
RulesDialogMemory RulesMemory;

namespace {

constexpr uint32_t kLimitValueText = 155;

// One candidate row of a list: its value label plain and under fan-count
// scoring, and whether the rules show it.
struct Candidate {
  // Views of string literals, which live as long as the program, so candidates can be copied
  // freely. Text built at run time would need an owner.
  std::u16string_view Value;
  std::u16string_view FanValue;
  bool Shown;
};

bool Fan(const RuleSet& r) { return r.PayToWinnerOnly == 2; }

// Gives 22 entries, numbered 0 to 21. Excluded elements are still pushed with Shown false, because
// PointsRows derives text numbers from the position; leaving one out would shift every text after
// it.
std::vector<Candidate> PointsCandidates(const RuleSet& r) {
  std::vector<Candidate> c;
  for (int k = 0; k <= 3; ++k) c.push_back({u"2/4 pts", u"", true});
  c.push_back({u"4/8 pts", u"", true});
  for (int k = 5; k <= 7; ++k) c.push_back({u"8/16 pts", u"", true});
  for (int k = 8; k <= 10; ++k) c.push_back({u"2/2 pts", u"", true});
  c.push_back({u"4 pts", u"", r.UseExtendedTiles != 0});
  c.push_back({u"10 pts", u"", r.AcceptConcealed != 0});
  // An element that the rules can score as points or as a double appears here only while its
  // switch is 0; DoublesCandidates tests the same switch the other way round. Outside fan counting
  // it is therefore in exactly one list.
  c.push_back({u"10 pts", u"", r.ValuelessDouble == 0});
  c.push_back({u"10 pts", u"", r.NoChowsDouble == 0});
  c.push_back({u"20 pts", u"", true});
  for (int k = 16; k <= 17; ++k) c.push_back({u"2 pts", u"", true});
  for (int k = 18; k <= 21; ++k) c.push_back({u"10 pts", u"", r.WaysOutDouble == 0});
  return c;
}

// Gives 25 entries, numbered 0 to 24, with the same rule that the position must not change.
// DoublesRowMarked and DoublesRows also refer to these positions by number.
std::vector<Candidate> DoublesCandidates(const RuleSet& r) {
  const bool fan = Fan(r);
  const bool ext = r.UseExtendedTiles != 0;
  const bool flowers3 = r.AllFlowers3Double != 0;
  std::vector<Candidate> c;
  for (int j = 0; j <= 2; ++j) c.push_back({u"1 dbl", u"1 pt", true});
  c.push_back({u"1 dbl", u"1 pt", ext});
  // The switch raises the plain values of this row and the next from 2 and 4 to 3 and 6 doubles;
  // the fan values stay at 2 and 4.
  c.push_back({flowers3 ? u"3 dbl" : u"2 dbl", u"2 pts", ext});
  c.push_back({flowers3 ? u"6 dbl" : u"4 dbl", u"4 pts", ext});
  c.push_back({u"1 dbl", u"1 pt", ext && fan});
  c.push_back({u"1 dbl", u"1 pt", r.Accept1Thru9 != 0});
  c.push_back({u"1 dbl", u"1 pt", r.Accept3ConcealedTriplets != 0});
  c.push_back({u"2 dbl", u"2 pts", r.Accept4Triplets3Concealed != 0});
  c.push_back({u"3 dbl", u"4 pts", true});
  c.push_back({u"1 dbl", u"1 pt", r.AcceptConcealed != 0});
  c.push_back({u"1 dbl", u"1 pt", r.ValuelessDouble != 0});
  c.push_back({u"1 dbl", u"1 pt", r.NoChowsDouble != 0});
  c.push_back({u"1 dbl", u"1 pt", r.AcceptSimples != 0});
  c.push_back({u"1 dbl", u"1 pt", r.AcceptTerminalHonor != 0});
  c.push_back({u"1 dbl", u"1 pt", r.AcceptNoSimples != 0});
  c.push_back({u"1 dbl", u"1 pt", true});
  c.push_back({r.OneSuit4Double ? u"4 dbl" : u"3 dbl", u"6 pts", true});
  c.push_back({u"1 dbl", u"1 pt", r.ReadyHand == 2});
  c.push_back({u"1 dbl", u"1 pt", fan});
  for (int j = 21; j <= 24; ++j) c.push_back({u"1 dbl", u"1 pt", fan || r.WaysOutDouble != 0});
  return c;
}

// k is the candidate position, not the row number on screen. Any pay mode other than 0 marks all
// rows; otherwise rows 8 to 10 depend on the pair rule and rows from 15 on are marked regardless.
bool PointsRowMarked(const RuleSet& r, int k) {
  if (r.PayToWinnerOnly != 0) return true;
  return (k >= 8 && k <= 10 && r.CountPairForLosers == 0) || k >= 15;
}

// j is again the candidate position. In pay mode 0, rows 3 to 6 and row 10 depend on what losers
// may count, rows from 11 on are marked, and the remaining ones are not.
bool DoublesRowMarked(const RuleSet& r, int j) {
  if (r.PayToWinnerOnly != 0) return true;
  return (j == 10 && r.Count3DragonsForLosers == 0) ||
         (j >= 3 && j <= 6 && r.UseExtendedTiles != 0 && r.CountExtraDoubleForLosers == 0) || j >= 11;
}

std::vector<ScoringRow> PointsRows(const RuleSet& r) {
  std::vector<ScoringRow> rows;
  if (Fan(r)) return rows;
  std::vector<Candidate> c = PointsCandidates(r);
  for (int k = 0; k < static_cast<int>(c.size()); ++k) {
    if (!c[static_cast<size_t>(k)].Shown) continue;
    ScoringRow row;
    // Numbers come from k before filtering. If row 11 is hidden, row 12 still gets name 2052,
    // explanation 2112 and example 2212, though it stands one place higher in the list.
    row.Text = 2040 + static_cast<uint32_t>(k);
    row.Value = c[static_cast<size_t>(k)].Value;
    row.Explanation = 2100 + static_cast<uint32_t>(k);
    row.Example = 2200 + static_cast<uint32_t>(k);
    if (k == 13 && r.AllowEasyValueless) {
      row.Explanation = 2160;
      row.Example = 2213;
    }
    row.Marked = PointsRowMarked(r, k) ? 1 : 0;
    rows.push_back(row);
  }
  return rows;
}

std::vector<ScoringRow> DoublesRows(const RuleSet& r) {
  std::vector<ScoringRow> rows;
  const bool fan = Fan(r);
  std::vector<Candidate> c = DoublesCandidates(r);
  for (int j = 0; j < static_cast<int>(c.size()); ++j) {
    const Candidate& cand = c[static_cast<size_t>(j)];
    if (!cand.Shown) continue;
    ScoringRow row;
    row.Text = 2070 + static_cast<uint32_t>(j);
    row.Value = fan ? cand.FanValue : cand.Value;
    row.Explanation = 2130 + static_cast<uint32_t>(j);
    row.Example = 2230 + static_cast<uint32_t>(j);
    if (j == 12) {
      // Three wordings for one element: fan counting takes 2161 first, then the easier form 2160,
      // and otherwise the regular 2130 + 12 = 2142.
      row.Explanation = fan ? 2161 : r.AllowEasyValueless ? 2160 : 2142;
      row.Example = 2242;
    }
    row.Marked = DoublesRowMarked(r, j) ? 1 : 0;
    rows.push_back(row);
  }
  return rows;
}

std::vector<ScoringRow> LimitRows(const RuleSet& r) {
  std::vector<ScoringRow> rows;
  char16_t limitValue[kUiTextCap];
  LoadUiString(kLimitValueText, limitValue);
  const bool fan = Fan(r);
  for (int l = 0; l < kLimitHandCount; ++l) {
    if (!LimitHandMark(r.LimitHandEnabled, l)) continue;
    ScoringRow row;
    row.Text = 226 + static_cast<uint32_t>(l);
    row.Value = TextView(limitValue);
    // Under fan counting these three hands show a fixed number of points; the others keep the
    // general limit text.
    if (fan && l == 3) row.Value = u"7 pts";
    if (fan && l == 5) row.Value = u"6 pts";
    if (fan && l == 15) row.Value = u"4 pts";
    // Hand 15 normally has explanation 206 + 15 = 221, but 319 in pay mode 1. Its name is 226 + 15
    // = 241 and its example 2300 + 15 = 2315.
    row.Explanation = (l == 15 && r.PayToWinnerOnly == 1) ? 319 : 206 + static_cast<uint32_t>(l);
    row.Example = 2300 + static_cast<uint32_t>(l);
    row.Marked = 1;
    rows.push_back(row);
  }
  return rows;
}

// A language text as the value of a rules-page row.
std::u16string Text(uint32_t number) {
  char16_t text[kUiTextCap];
  LoadUiString(number, text);
  return std::u16string(TextView(text));
}
// Text first + value, for a value within 0..last; empty otherwise.
std::u16string TextOf(uint32_t first, int32_t value, int32_t last) {
  // The range check keeps a stray value from showing a text that belongs to another rule. With
  // first 2506 and last 2, value 2 gives text 2508, while 3 gives an empty cell and not 2509,
  // where the next rule's texts begin.
  return value >= 0 && value <= last ? Text(first + static_cast<uint32_t>(value)) : std::u16string();
}
std::u16string Number(int32_t value) { return FormatToString(u"%i", value); }
std::u16string YesNo(int32_t on) { return Text(on ? 340 : 341); }

}  // namespace

std::vector<ScoringRow> BuildScoringRows(int list, const RuleSet& rules) {
  switch (list) {
    case ScoringPoints: return PointsRows(rules);
    case ScoringDoubles: return DoublesRows(rules);
    case ScoringLimits: return LimitRows(rules);
    default: return {};
  }
}

// Under fan counting, with both switches at 0, the result is two more than the number of rows
// built; with both set it is the same.
int CountScoringRows(int list, const RuleSet& rules) {
  int n = static_cast<int>(BuildScoringRows(list, rules).size());
  if (list == ScoringDoubles && Fan(rules)) {
    // Rows 12 and 13 have entries whether the rules show them or not.
    if (!rules.ValuelessDouble) ++n;
    if (!rules.NoChowsDouble) ++n;
  }
  return n;
}

int FirstScoringList(const RuleSet& rules) { return Fan(rules) ? 1 : 0; }

std::vector<RulesPageRow> BuildRulesPageRows(const RuleSet& r) {
  std::vector<RulesPageRow> rows;
  auto add = [&rows](uint32_t label, std::u16string value) { rows.push_back({label, std::move(value)}); };
  // Gives 136, or 144 with the extended tiles.
  add(2400, Number(8 * (17 + (r.UseExtendedTiles ? 1 : 0))));
  add(2401, Number(r.InitialPoints));
  add(2402, Number(r.LimitPoints));
  // A minimum is shown as a number only under fan counting and when it is not 0; in the other
  // cases text 2500 takes its place.
  add(2403, Fan(r) && r.MinPoints != 0 ? Number(r.MinPoints) : Text(2500));
  add(2404, Number(r.MaxChows));
  // The first switch decides alone when it is off; the second matters only when the first is on.
  add(2405, !r.AllowChowAll ? Text(2503) : r.AllowChowOnMahjongOnly ? Text(2502) : Text(2501));
  add(2406, Text(r.AllowPairOnMahjong ? 2504 : 2505));
  add(2407, TextOf(2506, r.SacredDiscarded, 2));
  add(2408, TextOf(2509, r.MissedDiscarded, 1));
  add(2409, YesNo(r.PassDealOnDraw));
  add(2410, TextOf(2511, r.ReadyHand, 2));
  add(2411, TextOf(1791, r.PayToWinnerOnly, 2));
  // Stays empty for a pay mode outside 0 to 2, as TextOf does for the row above.
  std::u16string payment;
  if (r.PayToWinnerOnly == 0) payment = Text(2514);
  if (r.PayToWinnerOnly == 1) payment = Text(2515);
  if (r.PayToWinnerOnly == 2) payment = Text(r.DiscarderPaysAll ? 2517 : 2516);
  add(2412, payment);
  add(2413, Text(r.PayToWinnerOnly != 0 ? 2518 : 2519));
  add(2414, TextOf(2520, r.RoundToTen, 2));
  add(2415, YesNo(r.PayAfterDraw));
  add(2416, YesNo(r.DealerBonus));
  add(2417, YesNo(r.AllowClaimPenalty));
  add(2418, YesNo(r.AllowMJPenalty));
  add(2419, YesNo(r.Allow5Penalty));
  add(2420, YesNo(r.Allow9Penalty));
  return rows;
}

int RulesScrollTarget(int code, int pos, int thumbPos, int lineHeight, int viewHeight, int pageHeight) {
  int target = pos;
  switch (code) {
    case ScrollLineUp: target = pos - lineHeight; break;
    case ScrollLineDown: target = pos + lineHeight; break;
    case ScrollPageUp: target = pos - viewHeight; break;
    case ScrollPageDown: target = pos + viewHeight; break;
    case ScrollThumbPosition:
    case ScrollThumbTrack: target = thumbPos; break;
    default: break;
  }
  if (target < 0) target = 0;
  const int last = pageHeight - viewHeight;
  // Limits the position so that the last page fills the view: a page of 500 in a view of 320 ends
  // at 180, so a line step of 13 from 170 stops at 180, not 183.
  if (target > last) target = last;
  // Needed a second time because last is negative when the page is shorter than the view: 200 in a
  // view of 320 gives -120, which must become 0.
  if (target < 0) target = 0;
  return target;
}
