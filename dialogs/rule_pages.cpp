// The rule pages of the preferences sheet (dialogs/rule_pages.h): each
// control's rule field and the character of the preset record that shows
// it, which controls enable others, the payment switch with its linked
// fields, the two lists of the scoring page, and storing the pages back.
#include "dialogs/rule_pages.h"

#include <algorithm>

#include "dialogs/limit_hands_dialog.h"
#include "dialogs/list_views.h"
#include "dialogs/preferences_sheet.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "storage/presets.h"

namespace {

// --- control ids ------------------------------------------------------------------------------
enum : int {
  // Tiles and claims.
  ExtendedTilesCheck = 2101, ChowsCheck = 2102, MaxChowsField = 1422, MaxChowsSpin = 1423,
  ChowLeftOnly = 2121, ChowFromAll = 2122, ChowOnMahjongOnly = 2103, PairOnMahjong = 2104,
  SacredCheck = 2105, SacredForMahjong = 2106, MissedCheck = 2118, ReadyCheck = 2107,
  ReadyDeclared = 2123, ReadyShown = 2124, PassDealCheck = 2108,
  // Points and payment.
  InitialField = 2261, LimitField = 2262, MinField = 2266, MinSpin = 1424, PayCombo = 2125,
  PairsCheck = 2110, DragonsCheck = 2111, ExtraDoubleCheck = 2112, PayAfterDrawCheck = 2113,
  DiscarderPaysCheck = 1419, LimitHandsCheck = 2109, LimitHandsButton = 2263, DealerBonusCheck = 1406,
  // Scoring.
  EasyValuelessCheck = 2114, MahjongPenaltyCheck = 2115, ClaimPenaltyCheck = 2116, FivePenaltyCheck = 2119,
  NinePenaltyCheck = 2120, RoundCheck = 2117, RoundTotal = 2127, RoundBase = 2128,
  // The two radio ids must stay in this order with no other radio button between them, because
  // InitRulePage passes them to CheckRadioButton as a first-to-last range.
  ShowHandsRadio = 2264, ShowDoublesRadio = 2265,
};

// These three tables are what LockRulePage disables, one per rule page. A control left out of its
// table stays usable while a built-in preset is shown.
constexpr int kTilesControls[] = {ExtendedTilesCheck, ChowsCheck,  MaxChowsField, MaxChowsSpin, ChowLeftOnly,
                                  ChowFromAll,        ChowOnMahjongOnly, PairOnMahjong, SacredCheck,
                                  SacredForMahjong,   MissedCheck, ReadyCheck,   ReadyDeclared, ReadyShown,
                                  PassDealCheck};
// LimitHandsButton is left out on purpose of the lock: the limit hands can still be looked at
// under a built-in preset, since RulePageCommand then opens that dialog with 0 as its last
// argument.
constexpr int kPointsControls[] = {InitialField, LimitField,        MinField,         MinSpin,
                                   LimitHandsCheck, PayCombo,       PairsCheck,       DragonsCheck,
                                   ExtraDoubleCheck, PayAfterDrawCheck, DiscarderPaysCheck, DealerBonusCheck};
// The two radio buttons that switch between the lists are not in this table, so both lists can
// still be viewed on a locked page.
constexpr int kScoringControls[] = {EasyValuelessCheck, MahjongPenaltyCheck, ClaimPenaltyCheck, FivePenaltyCheck,
                                    NinePenaltyCheck,   RoundCheck,          RoundTotal,        RoundBase};

// First of three consecutive strings, 1791 to 1793, in the order of the PayToWinnerOnly values 0
// to 2.
constexpr uint32_t kPayModeText = 1791;
// Rows 0 to 5 of the accepted hands use strings 328 to 333. The seventh row does not continue the
// run and has its own id below.
constexpr uint32_t kAcceptedHandText = 328;
constexpr uint32_t kLastAcceptedHandText = 2013;
constexpr uint32_t kFanUnitText = 2014;
constexpr uint32_t kNumberUnitText = 2015;
constexpr uint32_t kDoubleNameText = 309;
constexpr int kAcceptedHandRows = 7;
// Index into PresetTable, not a count; PayModeChosen takes the minimum for payment mode 2 from
// this record.
constexpr int kFanCountPreset = 7;
constexpr int kDefaultLimit = 500, kDefaultMinimum = 20, kFanCountLimit = 64;
// The two limit hands that need chows.
constexpr int kChowLimitHands[] = {7, 19};

// The state texts of each doubles row, by state (0: the text stays).
struct DoubleRowTexts {
  // String ids for the three ordinary states. A 0 means that the row has no text for that state,
  // and SetDoubleRowState then leaves the old text in place.
  uint32_t Off, On, NotApplicable;
  uint32_t FixedUnit;  // the unit's string (2014 or 2015), 0 none
  int FixedNumber;
  uint32_t SixText;    // state 4: a text, or ...
  int SixNumber;       // ... the 2015 unit with this number (0 none)
};
// Indexed by list row, so the order must match the rows that ShowRulesOnPage and StoreScoringPage
// use. Row 3 is the one given DoubleFixedSix: its SixText is 0 and its SixNumber 6, so it shows
// the 2015 unit with 6.
constexpr DoubleRowTexts kDoubleRowTexts[kDoubleRowCount] = {
    {314, 318, 327, kFanUnitText, 3, 0, 0},
    {314, 318, 327, kFanUnitText, 3, 0, 0},
    {314, 318, 327, kNumberUnitText, 3, 0, 0},
    {316, 317, 0, 0, 0, 0, 6},
    {316, 315, 327, kNumberUnitText, 2, 327, 0},
};

// This is a reference to the live settings, so a write through it changes the current rules at
// once; there is no working copy to discard.
RuleSet& R() { return Settings.Rules; }
bool InGame() { return GameIsInProgress() != 0; }

// An index at or past the capacity counts as no match instead of reading outside the array. On
// therefore gives 0 there, while NotZero gives true.
bool Char(const char16_t* s, size_t cap, size_t i, char16_t c) { return i < cap && s[i] == c; }
template <size_t N>
int On(const char16_t (&s)[N], size_t i) { return Char(s, N, i, u'1') ? 1 : 0; }
// True for anything but the digit '0', including a terminator or an index past the end. It is not
// the same as On: a '2' is true here but gives 0 there.
template <size_t N>
bool NotZero(const char16_t (&s)[N], size_t i) { return !Char(s, N, i, u'0'); }

// The fallback is used when the field does not hold a number, for example when the player has
// emptied it. A typed 0 is a valid number and is returned as 0.
uint32_t ReadNumber(WindowHandle page, int id, uint32_t fallback) {
  bool ok = false;
  const uint32_t v = GetDialogItemNumber(page, id, &ok, false);
  return ok ? v : fallback;
}
void SetNumber(WindowHandle page, int id, uint32_t value) { SetDialogItemNumber(page, id, value, false); }

WindowHandle List(WindowHandle page, int id) { return GetDialogItem(page, id); }

// With nothing selected in the combo box, the mode of the current rules stands in, so callers get
// a usable mode before a choice is made.
int PayModeShown(WindowHandle page) {
  const intptr_t m = ListSelection(GetDialogItem(page, PayCombo));
  return m < 0 ? R().PayToWinnerOnly : static_cast<int>(m);
}

// --- the lists of the scoring page ----------------------------------------------------------------

int DoubleRowStateOf(WindowHandle list, int row) { return static_cast<int>(ListViewRowParam(list, row)); }

// The strings are loaded afresh on every call, so leaving payment mode 2 brings the original texts
// back. In mode 2 the part from the first '(' onwards is replaced by a value unit; a text without
// a '(' stays whole.
void ShowAcceptedHandTexts(WindowHandle list, int payMode) {
  for (int row = 0; row < kAcceptedHandRows; ++row) {
    char16_t text[kListRowTextCap];
    LoadUiString(row < 6 ? kAcceptedHandText + static_cast<uint32_t>(row) : kLastAcceptedHandText, text);
    if (payMode == 2) {
      std::u16string_view t = TextView(text);
      const size_t open = t.find(u'(');
      if (open != std::u16string_view::npos) {
        // The head is copied out because t points into text, which is overwritten below.
        std::u16string head(t.substr(0, open));
        char16_t tail[kListRowTextCap], format[kListRowTextCap];
        // Row 3 gets the 2015 unit with the number 2 and loses the blanks before it; the other
        // rows get the 2014 unit with 1 and keep their blanks.
        if (row == 3) {
          while (!head.empty() && head.back() == u' ') head.pop_back();
          LoadUiString(kNumberUnitText, format);
          FormatText(tail, TextView(format), 2);
        } else {
          LoadUiString(kFanUnitText, format);
          FormatText(tail, TextView(format), 1);
        }
        TextCopy(text, head);
        TextAppend(text, TextView(tail));
      }
    }
    SetListItemText(list, row, TextView(text));
  }
}

// In payment mode 2 the doubles have set values that the player cannot toggle. The last row has a
// value only when the extended tiles are in play.
void ShowFanCountDoubles(WindowHandle list) {
  for (int row = 0; row < 3; ++row) SetDoubleRowState(list, row, DoubleFixedThree);
  SetDoubleRowState(list, 3, DoubleFixedSix);
  SetDoubleRowState(list, 4, R().UseExtendedTiles ? DoubleFixedThree : DoubleNotApplicable);
}

// The image index is also the stored value: 1 means accepted, and StoreScoringPage reads it back
// from the list. An image that already matches is not set again.
void SetAcceptedImage(WindowHandle list, int row, int on) {
  if (GetListItemImage(list, row) != on) SetListItemImage(list, row, on);
}

// --- filling from a record ---------------------------------------------------------------------------

void ShowTilesRecord(WindowHandle page, const PresetRecord& p) {
  // The character positions belong to the stored record and do not follow the page order:
  // MissedCheck, for example, reads position 17 between positions 5 and 6. Changing an index here
  // changes the meaning of saved presets.
  SetDlgCheck(page, ExtendedTilesCheck, On(p.Flags, 0));
  SetDlgCheck(page, ChowsCheck, On(p.Flags, 1));
  SetNumber(page, MaxChowsField, p.MaxChows);
  // Positions 0 and 1 of Modes are the two halves of one radio choice, as are 2 and 3 further
  // down.
  SetDlgCheck(page, ChowLeftOnly, On(p.Modes, 0));
  SetDlgCheck(page, ChowFromAll, On(p.Modes, 1));
  SetDlgCheck(page, ChowOnMahjongOnly, On(p.Flags, 2));
  SetDlgCheck(page, PairOnMahjong, On(p.Flags, 3));
  SetDlgCheck(page, SacredCheck, On(p.Flags, 4));
  SetDlgCheck(page, SacredForMahjong, On(p.Flags, 5));
  SetDlgCheck(page, MissedCheck, On(p.Flags, 17));
  SetDlgCheck(page, ReadyCheck, On(p.Flags, 6));
  SetDlgCheck(page, ReadyDeclared, On(p.Modes, 2));
  SetDlgCheck(page, ReadyShown, On(p.Modes, 3));
  SetDlgCheck(page, PassDealCheck, On(p.Flags, 7));
}

void ShowPointsRecord(WindowHandle page, const PresetRecord& p) {
  SetNumber(page, InitialField, p.InitialPoints);
  SetNumber(page, LimitField, p.LimitPoints);
  // Setting the field raises EditChanged, and the combo box still shows the previous mode at this
  // point. Without the flag, coming from mode 2, a minimum of 20 would be clamped to 3 by
  // RulePageCommand.
  Prefs.FillingControls = 1;
  SetNumber(page, MinField, p.MinPoints);
  Prefs.FillingControls = 0;
  ListSelect(GetDialogItem(page, PayCombo), PayModeOfRecord(p));
  SetDlgCheck(page, PairsCheck, On(p.Flags, 9));
  SetDlgCheck(page, DragonsCheck, On(p.Flags, 10));
  SetDlgCheck(page, ExtraDoubleCheck, On(p.Flags, 11));
  SetDlgCheck(page, PayAfterDrawCheck, On(p.Flags, 12));
  // A record in payment mode 1 has a nonzero character 5, and the box is then shown ticked
  // whatever flag 19 says. In the other modes the flag decides.
  SetDlgCheck(page, DiscarderPaysCheck, NotZero(p.Modes, 5) ? 1 : On(p.Flags, 19));
  SetDlgCheck(page, LimitHandsCheck, On(p.Flags, 8));
  SetDlgCheck(page, DealerBonusCheck, On(p.Flags, 18));
}

void ShowScoringRecord(WindowHandle page, const PresetRecord& p) {
  SetDlgCheck(page, EasyValuelessCheck, On(p.Flags, 13));
  SetDlgCheck(page, MahjongPenaltyCheck, On(p.Flags, 14));
  SetDlgCheck(page, ClaimPenaltyCheck, On(p.Flags, 15));
  SetDlgCheck(page, FivePenaltyCheck, On(p.Flags, 20));
  SetDlgCheck(page, NinePenaltyCheck, On(p.Flags, 21));
  SetDlgCheck(page, RoundCheck, On(p.Flags, 16));
  SetDlgCheck(page, RoundTotal, On(p.Modes, 7));
  SetDlgCheck(page, RoundBase, On(p.Modes, 8));
  WindowHandle hands = List(page, kAcceptedHandsList), doubles = List(page, kDoublesList);
  for (int row = 0; row < kAcceptedHandRows; ++row) SetAcceptedImage(hands, row, On(p.Accepts, static_cast<size_t>(row)));
  // The record supplies the ticks and row states, but the payment mode that picks the texts and
  // the kind of doubles comes from the current rules.
  ShowAcceptedHandTexts(hands, R().PayToWinnerOnly);
  if (R().PayToWinnerOnly == 2) {
    ShowFanCountDoubles(doubles);
  } else {
    for (int row = 0; row < 4; ++row) SetDoubleRowState(doubles, row, On(p.Doubles, static_cast<size_t>(row)));
    // Flag 0 is the record's extended tiles switch; without those tiles the last row is not
    // applicable, whatever its own character holds.
    SetDoubleRowState(doubles, 4, !On(p.Flags, 0) ? DoubleNotApplicable : On(p.Doubles, 4));
  }
}

// --- enabling for the current rules --------------------------------------------------------------------

void EnableForRules(WindowHandle page, int index) {
  // Works from the stored rules, not from what the page shows, so a change on another page takes
  // effect here once that page has been stored.
  const RuleSet& r = R();
  if (index == PageTilesClaims) {
    for (int id : {ExtendedTilesCheck, ChowsCheck, PairOnMahjong, SacredCheck, MissedCheck, ReadyCheck, PassDealCheck})
      EnableDlgItem(page, id, 1);
    EnableDlgItem(page, ChowLeftOnly, r.AllowChows);
    EnableDlgItem(page, ChowFromAll, r.AllowChows);
    EnableDlgItem(page, ChowOnMahjongOnly, r.AllowChowAll);
    // The number of chows can be chosen only if chows are allowed and the mode is not 2; mode 2
    // always shows 4, which StorePointsPage also stores.
    const int chowCount = r.AllowChows && r.PayToWinnerOnly != 2;
    EnableDlgItem(page, MaxChowsField, chowCount);
    EnableDlgItem(page, MaxChowsSpin, chowCount);
    if (r.PayToWinnerOnly == 2) SetNumber(page, MaxChowsField, 4);
    EnableDlgItem(page, SacredForMahjong, r.SacredDiscarded != 0);
    EnableDlgItem(page, ReadyDeclared, r.ReadyHand != 0);
    EnableDlgItem(page, ReadyShown, r.ReadyHand != 0);
  } else if (index == PagePointsPayment) {
    for (int id : {InitialField, LimitHandsCheck, PayCombo, DealerBonusCheck}) EnableDlgItem(page, id, 1);
    EnableDlgItem(page, LimitField, r.PayToWinnerOnly != 2);
    for (int id : {MinField, MinSpin, DiscarderPaysCheck}) EnableDlgItem(page, id, r.PayToWinnerOnly == 2);
    EnableDlgItem(page, PairsCheck, r.PayToWinnerOnly == 0);
    EnableDlgItem(page, DragonsCheck, r.PayToWinnerOnly == 0);
    EnableDlgItem(page, ExtraDoubleCheck, r.PayToWinnerOnly == 0 && r.UseExtendedTiles);
    EnableDlgItem(page, PayAfterDrawCheck, r.PayToWinnerOnly == 1);
  } else if (index == PageScoring) {
    EnableDlgItem(page, MahjongPenaltyCheck, 1);
    EnableDlgItem(page, NinePenaltyCheck, 1);
    // This penalty-free option needs unrestricted chows, so it is available just when the maximum
    // is 4 and the payment mode is not 2.
    EnableDlgItem(page, EasyValuelessCheck, r.PayToWinnerOnly != 2 && r.MaxChows == 4);
    EnableDlgItem(page, ClaimPenaltyCheck, r.PayToWinnerOnly != 2);
    EnableDlgItem(page, RoundCheck, r.PayToWinnerOnly != 2);
    // The same condition under which StorePointsPage clears Allow5Penalty; the two must be changed
    // together.
    EnableDlgItem(page, FivePenaltyCheck, r.PayToWinnerOnly != 1 && r.DiscarderPaysAll == 0);
    EnableDlgItem(page, RoundTotal, r.RoundToTen != 0);
    EnableDlgItem(page, RoundBase, r.RoundToTen != 0);
    WindowHandle doubles = List(page, kDoublesList);
    // The state is read first so that an existing on or off choice survives. A row that was not
    // applicable becomes off when the extended tiles return, which makes it toggleable again.
    const int flowers = DoubleRowStateOf(doubles, 4);
    if (!r.UseExtendedTiles) SetDoubleRowState(doubles, 4, DoubleNotApplicable);
    else if (flowers == DoubleNotApplicable) SetDoubleRowState(doubles, 4, DoubleOff);
    if (r.PayToWinnerOnly == 2) {
      SetDlgCheck(page, RoundCheck, 0);
      SetDlgCheck(page, RoundTotal, 0);
      SetDlgCheck(page, RoundBase, 0);
      // Clearing the boxes alone would leave the old rounding in force until the page is stored,
      // so the rule is cleared here as well.
      Settings.Rules.RoundToTen = 0;
    }
  }
}

// --- storing ----------------------------------------------------------------------------------------

void StoreTilesPage(WindowHandle page) {
  RuleSet& r = R();
  r.UseExtendedTiles = GetDlgCheck(page, ExtendedTilesCheck);
  r.AllowChows = GetDlgCheck(page, ChowsCheck);
  // An empty field counts as 4 and larger numbers are cut to 4. The lower bound of 1 is applied by
  // ClampField while the player types, not here.
  r.MaxChows = static_cast<int32_t>(std::min<uint32_t>(ReadNumber(page, MaxChowsField, 4), 4));
  if (r.AllowChows) {
    r.AllowChowAll = GetDlgCheck(page, ChowFromAll);
    r.AllowChowOnMahjongOnly = GetDlgCheck(page, ChowOnMahjongOnly);
  } else {
    r.AllowChowAll = 0;
    r.AllowChowOnMahjongOnly = 0;
  }
  r.AllowPairOnMahjong = GetDlgCheck(page, PairOnMahjong);
  // Packs two boxes into one value: 0 when SacredCheck is off, 1 when it is on alone, 2 when
  // SacredForMahjong is ticked too. ShowRulesOnPage unpacks it the same way.
  r.SacredDiscarded = !GetDlgCheck(page, SacredCheck) ? 0 : GetDlgCheck(page, SacredForMahjong) ? 2 : 1;
  r.MissedDiscarded = GetDlgCheck(page, MissedCheck);
  // 0 is off, 1 is ReadyDeclared and 2 is ReadyShown. If the box is ticked with neither radio
  // button set, the result is 2.
  r.ReadyHand = !GetDlgCheck(page, ReadyCheck) ? 0 : GetDlgCheck(page, ReadyDeclared) ? 1 : 2;
  r.PassDealOnDraw = GetDlgCheck(page, PassDealCheck);
  // Limit hands 7 and 19 cannot stay enabled unless the full four chows are allowed: a maximum of
  // 3 switches both off just as forbidding chows does.
  if (!(r.AllowChows && r.MaxChows > 3)) {
    for (int hand : kChowLimitHands) {
      // The bound keeps clear of the last cell, which holds the terminator. The nonzero test keeps
      // a shorter string from getting a '0' written over its own terminator or beyond it.
      if (static_cast<size_t>(hand) < kLimitHandEnabledCap - 1 && r.LimitHandEnabled[hand] != 0)
        r.LimitHandEnabled[hand] = u'0';
    }
  }
}

void StorePointsPage(WindowHandle page) {
  RuleSet& r = R();
  // An unreadable field keeps the number already in the rules, so emptying a field does not store
  // a zero.
  r.InitialPoints = static_cast<int32_t>(ReadNumber(page, InitialField, static_cast<uint32_t>(r.InitialPoints)));
  r.LimitPoints = static_cast<int32_t>(ReadNumber(page, LimitField, static_cast<uint32_t>(r.LimitPoints)));
  r.MinPoints = static_cast<int32_t>(ReadNumber(page, MinField, static_cast<uint32_t>(r.MinPoints)));
  r.PayToWinnerOnly = std::clamp(PayModeShown(page), 0, 2);
  // The fields of every payment mode are cleared first and then only those of the chosen mode are
  // read. Mode 1 shows DiscarderPaysCheck ticked, for instance, but DiscarderPaysAll is still
  // stored as 0.
  r.CountPairForLosers = r.Count3DragonsForLosers = r.CountExtraDoubleForLosers = 0;
  r.PayAfterDraw = r.DiscarderPaysAll = 0;
  if (r.PayToWinnerOnly == 0) {
    r.CountPairForLosers = GetDlgCheck(page, PairsCheck);
    r.Count3DragonsForLosers = GetDlgCheck(page, DragonsCheck);
    r.CountExtraDoubleForLosers = GetDlgCheck(page, ExtraDoubleCheck);
  } else if (r.PayToWinnerOnly == 1) {
    r.PayAfterDraw = GetDlgCheck(page, PayAfterDrawCheck);
  } else {
    r.DiscarderPaysAll = GetDlgCheck(page, DiscarderPaysCheck);
  }
  r.AllowLimitHands = GetDlgCheck(page, LimitHandsCheck);
  r.DealerBonus = GetDlgCheck(page, DealerBonusCheck);
  // Mode 2 overrides rules that belong to the other two pages, so they are put right here even if
  // those pages are not stored afterwards.
  if (r.PayToWinnerOnly == 2) {
    r.MaxChows = 4;
    r.AllowClaimPenalty = 0;
    r.RoundToTen = 0;
  }
  if (r.PayToWinnerOnly == 1 || r.DiscarderPaysAll) r.Allow5Penalty = 0;
}

void StoreScoringPage(WindowHandle page) {
  RuleSet& r = R();
  r.AllowEasyValueless = GetDlgCheck(page, EasyValuelessCheck);
  r.AllowMJPenalty = GetDlgCheck(page, MahjongPenaltyCheck);
  r.AllowClaimPenalty = GetDlgCheck(page, ClaimPenaltyCheck);
  r.Allow5Penalty = GetDlgCheck(page, FivePenaltyCheck);
  r.Allow9Penalty = GetDlgCheck(page, NinePenaltyCheck);
  // 0 is no rounding, 1 is RoundBase and 2 is RoundTotal. RoundBase itself is not read; it is what
  // remains when RoundTotal is off.
  r.RoundToTen = !GetDlgCheck(page, RoundCheck) ? 0 : GetDlgCheck(page, RoundTotal) ? 2 : 1;
  WindowHandle hands = List(page, kAcceptedHandsList), doubles = List(page, kDoublesList);
  // The order is the row order of the list, and it must match the accepts array in ShowRulesOnPage
  // and the characters of the preset's Accepts.
  int32_t* accepts[] = {&r.AcceptConcealed, &r.AcceptSimples, &r.AcceptTerminalHonor, &r.Accept4Triplets3Concealed,
                        &r.Accept3ConcealedTriplets, &r.Accept1Thru9, &r.AcceptNoSimples};
  for (int row = 0; row < kAcceptedHandRows; ++row) *accepts[row] = GetListItemImage(hands, row) == 1 ? 1 : 0;
  // In mode 2 the rows hold fixed states rather than on or off. Reading them would store 0 for all
  // the doubles, so the earlier choices are left alone.
  if (r.PayToWinnerOnly != 2) {
    int32_t* doubleRules[] = {&r.WaysOutDouble, &r.ValuelessDouble, &r.NoChowsDouble, &r.OneSuit4Double};
    // A row that is not applicable is stored as 0, the same as one that is off.
    for (int row = 0; row < 4; ++row) *doubleRules[row] = DoubleRowStateOf(doubles, row) == DoubleOn ? 1 : 0;
    // Without extended tiles the last row says nothing about the player's choice, so
    // AllFlowers3Double keeps its value.
    if (r.UseExtendedTiles) r.AllFlowers3Double = DoubleRowStateOf(doubles, 4) == DoubleOn ? 1 : 0;
  }
}

// --- commands -------------------------------------------------------------------------------------

void PayModeChosen(WindowHandle page, int m) {
  // Adjusts the page alone; the rules keep the old payment mode until StorePointsPage runs. That
  // is why the new mode comes in as m instead of being read from the rules.
  EnableDlgItem(page, PairsCheck, m == 0);
  EnableDlgItem(page, DragonsCheck, m == 0);
  EnableDlgItem(page, ExtraDoubleCheck, m == 0 && R().UseExtendedTiles);
  EnableDlgItem(page, PayAfterDrawCheck, m == 1);
  for (int id : {MinField, MinSpin, DiscarderPaysCheck}) EnableDlgItem(page, id, m == 2);
  if (m != 0) {
    for (int id : {PairsCheck, DragonsCheck, ExtraDoubleCheck}) SetDlgCheck(page, id, 0);
  }
  if (m != 1) SetDlgCheck(page, PayAfterDrawCheck, 0);
  if (m == 2) {
    // The fan-count preset's minimum, when the file holds that preset.
    if (static_cast<size_t>(kFanCountPreset) < PresetTable.size() && kFanCountPreset < PresetCount) {
      // If the table lacks that record, the field keeps the number it already shows.
      SetNumber(page, MinField, PresetTable[kFanCountPreset].MinPoints);
    }
    // Mode 2 has a set limit of 64, shown in a disabled field.
    SetNumber(page, LimitField, kFanCountLimit);
    EnableDlgItem(page, LimitField, 0);
  } else {
    EnableDlgItem(page, LimitField, 1);
    // Mode 1 shows this box ticked and disabled, and mode 0 shows it clear; it is a real choice in
    // mode 2 alone.
    SetDlgCheck(page, DiscarderPaysCheck, m == 1);
    // Limit and minimum go back to 500 and 20 on any choice of mode 0 or 1, so numbers typed
    // before are not kept.
    SetNumber(page, LimitField, kDefaultLimit);
    SetNumber(page, MinField, kDefaultMinimum);
  }
}

void ClampField(WindowHandle page, int id, uint32_t low, uint32_t high) {
  bool ok = false;
  const uint32_t v = GetDialogItemNumber(page, id, &ok, false);
  // An empty field is left as it is, so the player can delete the old digit before typing a new
  // one.
  if (!ok) return;
  // Writing the bound raises EditChanged again, and the second pass finds the value in range and
  // stops. In a field limited to 1 to 4, a typed 9 becomes 4 and a 0 becomes 1.
  if (v < low) SetNumber(page, id, low);
  else if (v > high) SetNumber(page, id, high);
}

void ShowList(WindowHandle page, bool hands) {
  WindowHandle want = List(page, hands ? kAcceptedHandsList : kDoublesList);
  WindowHandle other = List(page, hands ? kDoublesList : kAcceptedHandsList);
  if (IsWindowShown(want)) return;
  ShowWindowRecord(other, false);
  ShowWindowRecord(want, true);
}

}  // namespace

// --- public ------------------------------------------------------------------------------------------

int PayModeOfRecord(const PresetRecord& p) {
  // Position 4 is tested first and wins if both are set. With '0' at 4 and '1' at 5 the mode is 1;
  // with '0' at both it is 2, and no further character is looked at.
  if (NotZero(p.Modes, 4)) return 0;
  if (NotZero(p.Modes, 5)) return 1;
  return 2;
}

// Cuts the bare unit out of a bracketed text: skip drops the leading characters and the rest ends
// before the first ')'. The remainder is the format for number. A text no longer than skip leaves
// an empty format.
void DoubleValueUnit(uint32_t text, int skip, int number, char16_t* out, size_t cap) {
  char16_t s[kUiTextCap];
  LoadUiString(text, s);
  std::u16string_view t = TextView(s);
  t = t.size() > static_cast<size_t>(skip) ? t.substr(static_cast<size_t>(skip)) : std::u16string_view();
  const size_t close = t.find(u')');
  if (close != std::u16string_view::npos) t = t.substr(0, close);
  FormatText(out, cap, t, number);
}

void SetDoubleRowState(WindowHandle list, int row, int state) {
  // An invalid row is ignored, since the row also indexes Prefs.DoubleRows and the text table
  // below.
  if (row < 0 || row >= kDoubleRowCount) return;
  ListViewItem item;
  item.Mask = ItemParam;
  item.Item = row;
  item.Param = state;
  // The state goes into the list item first; the text shown for it lives in Prefs.DoubleRows, from
  // which ScoringPageNotify serves the list.
  SendWindowMessage(list, ListViewSetItem, 0, RecordParam(&item));
  const DoubleRowTexts& t = kDoubleRowTexts[row];
  char16_t* value = Prefs.DoubleRows[row][1];
  // One more than the visible characters, for the terminator.
  constexpr size_t cap = kDoubleValueCap + 1;
  switch (state) {
    case DoubleOff: LoadUiString(t.Off, value, static_cast<int>(cap)); break;
    case DoubleOn: LoadUiString(t.On, value, static_cast<int>(cap)); break;
    case DoubleNotApplicable:
      if (t.NotApplicable) LoadUiString(t.NotApplicable, value, static_cast<int>(cap));
      break;
    case DoubleFixedThree:
      // The two unit strings have different lead-ins: one character is dropped from 2014 and two
      // from 2015.
      if (t.FixedUnit) DoubleValueUnit(t.FixedUnit, t.FixedUnit == kFanUnitText ? 1 : 2, t.FixedNumber, value, cap);
      break;
    case DoubleFixedSix:
      if (t.SixText) LoadUiString(t.SixText, value, static_cast<int>(cap));
      else if (t.SixNumber) DoubleValueUnit(kNumberUnitText, 2, t.SixNumber, value, cap);
      break;
    default: break;
  }
  // The list does not hold the value text itself, so it cannot tell that the buffer changed and
  // has to be told to draw the row again.
  SendWindowMessage(list, ListViewRedrawItems, static_cast<uintptr_t>(row), row);
}

void ToggleDoubleRow(WindowHandle list) {
  const int row = FindSelectedListItem(list);
  if (row < 0) return;
  // Rows that are not applicable or fixed are left alone. The flip by 1 - state relies on
  // DoubleOff being 0 and DoubleOn being 1.
  const int state = DoubleRowStateOf(list, row);
  if (state == DoubleOff || state == DoubleOn) SetDoubleRowState(list, row, 1 - state);
}

void InitRulePage(WindowHandle page, int index) {
  if (index == PageTilesClaims) {
    SendDialogItemMessage(page, MaxChowsSpin, UpDownSetRange, 1, 4);
  } else if (index == PagePointsPayment) {
    SendDialogItemMessage(page, LimitHandsButton, CtlSetFont, 0, RecordParam(Prefs.SheetBoldFont));
    // The range 0 to 3 is that of the minimum in payment mode 2, the one mode in which this spin
    // control is enabled.
    SendDialogItemMessage(page, MinSpin, UpDownSetRange, 0, 3);
    WindowHandle combo = GetDialogItem(page, PayCombo);
    // The entry's index is used directly as the PayToWinnerOnly value, so the strings must be
    // added in this order.
    for (uint32_t k = 0; k < 3; ++k) {
      char16_t text[kUiTextCap];
      LoadUiString(kPayModeText + k, text);
      ListAdd(combo, TextView(text));
    }
  } else if (index == PageScoring) {
    for (int row = 0; row < kDoubleRowCount; ++row) {
      LoadUiString(kDoubleNameText + static_cast<uint32_t>(row), Prefs.DoubleRows[row][0],
                   static_cast<int>(kDoubleValueCap + 1));
      // The value column starts as blanks with a terminator, so the list has a valid text to fetch
      // before a state is set.
      for (size_t k = 0; k < kDoubleValueCap; ++k) Prefs.DoubleRows[row][1][k] = u' ';
      Prefs.DoubleRows[row][1][kDoubleValueCap] = 0;
    }
    Prefs.DoubleRowsFilled = 1;
    for (int id : {kAcceptedHandsList, kDoublesList}) {
      WindowHandle list = List(page, id);
      // Emptying the list first keeps a second initialisation from doubling the rows.
      SendWindowMessage(list, ListViewDeleteAllItems, 0, 0);
      // Only the accepted hands need images, because there the image is the mark for accepted; the
      // doubles show their state as text.
      if (id == kAcceptedHandsList) CreateListImages(list, id);
      AddListColumns(list, id);
      AddListRows(list, id);
      SendWindowMessage(list, ListViewSetExtendedStyle, ListViewFullRowSelect, ListViewFullRowSelect);
    }
    WindowHandle doubles = List(page, kDoublesList);
    // The rows must exist before their second column can be switched to callback text, so this
    // follows AddListRows. From then on the list asks for the value through ListViewNotifyGetText.
    for (int row = 0; row < kDoubleRowCount; ++row) {
      ListViewItem cell;
      cell.Mask = ItemText;
      cell.SubItem = 1;
      cell.Text = kListViewTextCallback;
      SendWindowMessage(doubles, ListViewSetItemText, static_cast<uintptr_t>(row), RecordParam(&cell));
    }
    ShowWindowRecord(List(page, kAcceptedHandsList), true);
    ShowWindowRecord(doubles, false);
    // The radio button has to agree with the list made visible just above, as ShowList later
    // follows ShowHandsRadio.
    CheckRadioButton(page, ShowHandsRadio, ShowDoublesRadio, ShowHandsRadio);
  }
}

void LockRulePage(WindowHandle page, int index) {
  // A generic lambda, because the three tables are arrays of different lengths.
  auto lock = [&](const auto& ids) {
    for (int id : ids) EnableDlgItem(page, id, 0);
  };
  if (index == PageTilesClaims) lock(kTilesControls);
  else if (index == PagePointsPayment) lock(kPointsControls);
  else if (index == PageScoring) lock(kScoringControls);
}

void ShowPresetOnPage(WindowHandle page, int index, int preset) {
  // Filling a control can lead back here through its change notification; the flag ends that loop.
  if (Prefs.FillingControls) return;
  const bool rulePage = index >= PageTilesClaims && index <= PageScoring;
  if (InGame()) {
    // The game's own rules, read-only; nothing of them changes here.
    if (rulePage) ShowRulesOnPage(page, index);
    return;
  }
  // Custom rules and user presets can be edited, so the controls may have to show the current
  // rules instead of the saved record. An unchanged user preset passes through this block and is
  // shown from its record.
  if (RulesAreCustom || preset >= kBuiltInPresetCount) {
    // Runs once, at the first difference found between a user preset and the rules: it marks the
    // preset as edited and makes the save item available.
    if (!RulesAreCustom && !Prefs.PresetEdited && IsPresetModified()) {
      Prefs.PresetEdited = 1;
      EnableMenuItem(Prefs.PresetMenu, PresetSaveItem, ByCommand, true);
    }
    if (index == PageGame && Prefs.PresetEdited) return;
    // The enabling comes first because it may also alter values, such as the number of chows,
    // which the filling below then sets.
    if (rulePage) EnableForRules(page, index);
    if (RulesAreCustom || Prefs.PresetEdited) {
      ShowRulesOnPage(page, index);
      return;
    }
  }
  // Both the count and the real table size are checked, since the index comes from a selection
  // that may not name a record.
  if (preset < 0 || preset >= PresetCount || static_cast<size_t>(preset) >= PresetTable.size()) return;
  const PresetRecord& p = PresetTable[static_cast<size_t>(preset)];
  if (index == PageTilesClaims) ShowTilesRecord(page, p);
  else if (index == PagePointsPayment) ShowPointsRecord(page, p);
  else if (index == PageScoring) ShowScoringRecord(page, p);
  // No control on these pages holds the enabled limit hands, so they are copied straight into the
  // rules.
  TextCopy(Settings.Rules.LimitHandEnabled, TextView(p.LimitHands));
  // Locking comes last, after the values are in place. User presets are not locked; EnableForRules
  // has already set up their controls.
  if (preset < kBuiltInPresetCount && rulePage) LockRulePage(page, index);
}

void ShowRulesOnPage(WindowHandle page, int index) {
  const RuleSet& r = R();
  const bool enable = !InGame();
  // During a game the values are still filled in, but no control is enabled or disabled, so a page
  // that was locked stays locked.
  auto able = [&](int id, bool on) {
    if (enable) EnableDlgItem(page, id, on);
  };
  if (index == PageTilesClaims) {
    SetDlgCheck(page, ExtendedTilesCheck, r.UseExtendedTiles);
    SetDlgCheck(page, ChowsCheck, r.AllowChows);
    // A negative number is shown as 0; without the max, -1 would turn into 4294967295 in the
    // unsigned field.
    SetNumber(page, MaxChowsField, static_cast<uint32_t>(std::max(0, r.MaxChows)));
    if (r.AllowChows) {
      able(ChowLeftOnly, true);
      able(ChowFromAll, true);
      SetDlgCheck(page, ChowLeftOnly, r.AllowChowAll == 0);
      SetDlgCheck(page, ChowFromAll, r.AllowChowAll == 1);
      able(ChowOnMahjongOnly, r.AllowChowAll != 0);
      SetDlgCheck(page, ChowOnMahjongOnly, r.AllowChowOnMahjongOnly);
    } else {
      for (int id : {ChowLeftOnly, ChowFromAll, ChowOnMahjongOnly}) {
        SetDlgCheck(page, id, 0);
        able(id, false);
      }
    }
    SetDlgCheck(page, PairOnMahjong, r.AllowPairOnMahjong);
    SetDlgCheck(page, SacredCheck, r.SacredDiscarded != 0);
    SetDlgCheck(page, SacredForMahjong, r.SacredDiscarded == 2);
    able(SacredForMahjong, r.SacredDiscarded != 0);
    SetDlgCheck(page, MissedCheck, r.MissedDiscarded);
    SetDlgCheck(page, ReadyCheck, r.ReadyHand != 0);
    able(ReadyDeclared, r.ReadyHand != 0);
    able(ReadyShown, r.ReadyHand != 0);
    SetDlgCheck(page, ReadyDeclared, r.ReadyHand == 1);
    SetDlgCheck(page, ReadyShown, r.ReadyHand == 2);
    SetDlgCheck(page, PassDealCheck, r.PassDealOnDraw);
  } else if (index == PagePointsPayment) {
    SetNumber(page, InitialField, static_cast<uint32_t>(std::max(0, r.InitialPoints)));
    SetNumber(page, LimitField, static_cast<uint32_t>(std::max(0, r.LimitPoints)));
    // As in ShowPointsRecord, the minimum is set before the combo box, so the clamp must be held
    // off until the mode on the page is the right one.
    Prefs.FillingControls = 1;
    SetNumber(page, MinField, static_cast<uint32_t>(std::max(0, r.MinPoints)));
    Prefs.FillingControls = 0;
    SetDlgCheck(page, LimitHandsCheck, r.AllowLimitHands);
    ListSelect(GetDialogItem(page, PayCombo), std::clamp(r.PayToWinnerOnly, 0, 2));
    if (r.PayToWinnerOnly != 0) {
      for (int id : {PairsCheck, DragonsCheck, ExtraDoubleCheck}) {
        SetDlgCheck(page, id, 0);
        able(id, false);
      }
      able(PayAfterDrawCheck, r.PayToWinnerOnly == 1);
      SetDlgCheck(page, PayAfterDrawCheck, r.PayAfterDraw);
      able(DiscarderPaysCheck, r.PayToWinnerOnly == 2);
      // Mode 1 shows the box ticked although DiscarderPaysAll is 0 in that mode; able has just
      // disabled it, so the tick is for display.
      SetDlgCheck(page, DiscarderPaysCheck, r.PayToWinnerOnly == 1 ? 1 : r.DiscarderPaysAll);
    } else {
      SetDlgCheck(page, PairsCheck, r.CountPairForLosers);
      SetDlgCheck(page, DragonsCheck, r.Count3DragonsForLosers);
      able(PairsCheck, true);
      able(DragonsCheck, true);
      SetDlgCheck(page, ExtraDoubleCheck, r.UseExtendedTiles ? r.CountExtraDoubleForLosers : 0);
      able(ExtraDoubleCheck, r.UseExtendedTiles != 0);
      SetDlgCheck(page, PayAfterDrawCheck, 0);
      SetDlgCheck(page, DiscarderPaysCheck, 0);
      able(PayAfterDrawCheck, false);
    }
    SetDlgCheck(page, DealerBonusCheck, r.DealerBonus);
  } else if (index == PageScoring) {
    SetDlgCheck(page, EasyValuelessCheck, r.AllowEasyValueless);
    SetDlgCheck(page, MahjongPenaltyCheck, r.AllowMJPenalty);
    SetDlgCheck(page, ClaimPenaltyCheck, r.AllowClaimPenalty);
    SetDlgCheck(page, FivePenaltyCheck, r.Allow5Penalty);
    SetDlgCheck(page, NinePenaltyCheck, r.Allow9Penalty);
    SetDlgCheck(page, RoundCheck, r.RoundToTen != 0);
    SetDlgCheck(page, RoundTotal, r.RoundToTen == 2);
    SetDlgCheck(page, RoundBase, r.RoundToTen == 1);
    able(RoundTotal, r.RoundToTen != 0);
    able(RoundBase, r.RoundToTen != 0);
    WindowHandle hands = List(page, kAcceptedHandsList), doubles = List(page, kDoublesList);
    ShowAcceptedHandTexts(hands, r.PayToWinnerOnly);
    if (r.PayToWinnerOnly == 2) {
      ShowFanCountDoubles(doubles);
    } else {
      SetDoubleRowState(doubles, 0, r.WaysOutDouble == 1);
      // The valueless double needs all four chows. With chows allowed and a maximum of 3, the row
      // is shown as not applicable even if ValuelessDouble is 1.
      SetDoubleRowState(doubles, 1, r.MaxChows > 3 && r.AllowChows ? (r.ValuelessDouble == 1 ? 1 : 0) : int(DoubleNotApplicable));
      SetDoubleRowState(doubles, 2, r.NoChowsDouble == 1);
      SetDoubleRowState(doubles, 3, r.OneSuit4Double == 1);
      SetDoubleRowState(doubles, 4, r.UseExtendedTiles ? (r.AllFlowers3Double == 1 ? 1 : 0) : int(DoubleNotApplicable));
    }
    const int32_t accepts[] = {r.AcceptConcealed, r.AcceptSimples, r.AcceptTerminalHonor, r.Accept4Triplets3Concealed,
                               r.Accept3ConcealedTriplets, r.Accept1Thru9, r.AcceptNoSimples};
    for (int row = 0; row < kAcceptedHandRows; ++row) SetAcceptedImage(hands, row, accepts[row] == 1);
  }
}

void StoreRulePage(WindowHandle page, int index) {
  // After a revert the controls may still show the abandoned choices, and during a game the rules
  // must not change, so in both cases nothing is stored.
  if (Prefs.PreferencesReverted || InGame()) return;
  if (index == PageTilesClaims) StoreTilesPage(page);
  else if (index == PagePointsPayment) StorePointsPage(page);
  else if (index == PageScoring) StoreScoringPage(page);
}

// Returns 1 for a command dealt with here and 0 for one left to the caller. Apart from opening the
// limit hands dialog, the cases change controls and not the rules, which are written by
// StoreRulePage.
int RulePageCommand(WindowHandle page, int, int id, int code) {
  const bool clicked = code == ButtonClicked;
  switch (id) {
    case ChowsCheck: {
      if (!clicked) return 0;
      const int on = GetDlgCheck(page, ChowsCheck);
      EnableDlgItem(page, ChowLeftOnly, on);
      EnableDlgItem(page, ChowFromAll, on);
      const int counts = on && R().PayToWinnerOnly != 2;
      EnableDlgItem(page, MaxChowsField, counts);
      EnableDlgItem(page, MaxChowsSpin, counts);
      if (on) {
        // Allowing chows starts from a definite choice, ChowFromAll together with
        // ChowOnMahjongOnly, so that the radio pair is not left empty.
        SetDlgCheck(page, ChowLeftOnly, 0);
        SetDlgCheck(page, ChowFromAll, 1);
        SetDlgCheck(page, ChowOnMahjongOnly, 1);
      } else {
        for (int c : {ChowLeftOnly, ChowFromAll, ChowOnMahjongOnly}) SetDlgCheck(page, c, 0);
        EnableDlgItem(page, ChowOnMahjongOnly, 0);
      }
      return 1;
    }
    case ChowLeftOnly:
    case ChowFromAll:
      if (!clicked) return 0;
      EnableDlgItem(page, ChowOnMahjongOnly, GetDlgCheck(page, ChowFromAll));
      // ChowOnMahjongOnly belongs to ChowFromAll, so choosing ChowLeftOnly clears it as well as
      // disabling it.
      if (GetDlgCheck(page, ChowLeftOnly)) SetDlgCheck(page, ChowOnMahjongOnly, 0);
      return 1;
    case SacredCheck:
      if (!clicked) return 0;
      EnableDlgItem(page, SacredForMahjong, GetDlgCheck(page, SacredCheck));
      if (!GetDlgCheck(page, SacredCheck)) SetDlgCheck(page, SacredForMahjong, 0);
      return 1;
    case ReadyCheck:
      if (!clicked) return 0;
      EnableDlgItem(page, ReadyDeclared, GetDlgCheck(page, ReadyCheck));
      EnableDlgItem(page, ReadyShown, GetDlgCheck(page, ReadyCheck));
      // Ticking the box selects ReadyDeclared as the default, and clearing it empties both radio
      // buttons. RoundCheck does the same with RoundBase.
      SetDlgCheck(page, ReadyDeclared, GetDlgCheck(page, ReadyCheck));
      SetDlgCheck(page, ReadyShown, 0);
      return 1;
    case LimitHandsCheck:
      if (!clicked) return 0;
      EnableDlgItem(page, LimitHandsButton, GetDlgCheck(page, LimitHandsCheck));
      return 1;
    case RoundCheck:
      if (!clicked) return 0;
      EnableDlgItem(page, RoundTotal, GetDlgCheck(page, RoundCheck));
      EnableDlgItem(page, RoundBase, GetDlgCheck(page, RoundCheck));
      SetDlgCheck(page, RoundBase, GetDlgCheck(page, RoundCheck));
      SetDlgCheck(page, RoundTotal, 0);
      return 1;
    case MaxChowsField:
      if (code == EditChanged) ClampField(page, MaxChowsField, 1, 4);
      return 1;
    case MinField:
      // The range 0 to 3 holds in mode 2 alone; a minimum of 20 is normal in the other modes and
      // must not be clamped.
      if (code == EditChanged && !Prefs.FillingControls && PayModeShown(page) == 2) ClampField(page, MinField, 0, 3);
      return 1;
    case PayCombo:
      if (!IsComboChoiceConfirmed(page, id, code)) return 0;
      PayModeChosen(page, PayModeShown(page));
      return 1;
    case LimitHandsButton:
      // Editable for the player's own presets and custom rules, never during a game.
      // Editable for the player's own presets and custom rules, never during a game.
      if (clicked) ShowLimitHandsDialog(SheetOfPage(page), SelectedPreset > 7 && !InGame() ? 1 : 0);
      return 1;
    case ShowHandsRadio:
    case ShowDoublesRadio:
      if (clicked) ShowList(page, GetDlgCheck(page, ShowHandsRadio) != 0);
      return 1;
    default:
      return 0;
  }
}

int ScoringPageNotify(WindowHandle, const void* data) {
  const auto* header = static_cast<const NotifyHeader*>(data);
  if (header->FromId == kDoublesList && header->Code == ListViewNotifyGetText) {
    // The list passes this record to be filled in and reads the text from it afterwards, hence the
    // cast away from const.
    auto* request = const_cast<NotifyListViewText*>(static_cast<const NotifyListViewText*>(data));
    const int row = request->Item.Item, column = request->Item.SubItem;
    // Column 0 is the name and column 1 the value. A request outside the table, or without a
    // buffer, is answered without writing anything.
    if (row >= 0 && row < kDoubleRowCount && column >= 0 && column < 2 && request->Item.Text) {
      TextCopy(request->Item.Text, request->Item.TextCap, TextView(Prefs.DoubleRows[row][column]));
    }
    return 1;
  }
  if (header->Code != ListViewNotifyDoubleClick) return 0;
  // Built-in presets and running games are read-only: the double click counts as handled but
  // toggles nothing.
  if (SelectedPreset <= 7 || InGame()) return 1;
  // Accepted hands can be toggled in every payment mode, the doubles not in mode 2, where their
  // values are set by the mode.
  if (header->FromId == kAcceptedHandsList) ToggleSelectedListItem(header->From);
  else if (header->FromId == kDoublesList && R().PayToWinnerOnly != 2) ToggleDoubleRow(header->From);
  return 1;
}
