// The table's own explanations: DescribeTableItemAt finds what lies under a
// point of the main window and writes its text into View.HoldHelpText.
//
// Without a game the table explains its areas; during a game the rules are
// tried in order (the status line under the compass, the tiles-left box, the
// seat column, the human's hand and sets, the opponents' tiles, the bonus-tile
// markers, the discards panel) and the first that applies gives the text.
// The texts are language-module strings, some of them formats, so every write
// goes through the bounded copy or the checked formatter.
#include "view/table_descriptions.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

namespace {

// Plain explanations are at most 350 characters.
constexpr int kPlainTextCap = 351;
constexpr int kMarginX = 10;          // the rows of tiles start 10 pixels in
constexpr int kRaise = 5;             // the selected hand tile stands 5 pixels higher
constexpr int kDiscardRowTiles = 12;  // discards of the panel, to a line
constexpr int kStreamRowStep = 25;    // rows of the single stream of discards
constexpr int kStreamTop = 5;

struct Box {
  int Left, Top, Right, Bottom;  // inclusive
  bool Holds(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};
constexpr Box kTilesLeftBox{6, 252, 32, 262};
constexpr Box kStatusLine{41, 252, 229, 262};

const ViewLayout& L() { return View.Layout; }
int TileW() { return L().TileWidth; }
int TileH() { return L().TileHeight; }
int RowH() { return L().RowHeight; }

std::u16string_view Text() { return TextView(View.HoldHelpText); }
void SetPlain(uint32_t number) {
  LoadUiString(number, View.HoldHelpText, std::min<int>(kPlainTextCap, static_cast<int>(kHoldHelpTextCap)));
}
void SetText(std::u16string_view text) { TextCopy(View.HoldHelpText, text); }
void SetLongName(std::u16string_view code) {
  TileLongName(code, View.HoldHelpText, static_cast<int>(kHoldHelpTextCap));
}

int Count(const TileList* list) { return list ? ListCount(0, list) : 0; }
std::u16string_view ItemText(const TileList* list, int index) {
  return list && index >= 0 && index < ListCount(0, list) ? ListItemText(0, list, index) : std::u16string_view{};
}

bool InSeatColumn(int x) { return x >= 216 && x <= 220 + TileW(); }

// The seat row y of the last-discard cell; kept for every seat whether a
// discard is shown or not (set with the plates; the layout's value before).
int MarkY(int seat) {
  const int y = Game.LastDiscardMarks[seat].Y;
  return y != 0 ? y : SeatRowY(seat);
}
bool OnMark(int seat, int y) { return y >= MarkY(seat) - 3 && y <= MarkY(seat) + TileH() + 2; }

// Rows 0, 1 and 2 of the table are seats 1, 2 and 3; lower rows the human.
int SeatOfRow(int y) {
  const int row = RowH() > 0 ? y / RowH() : 3;
  return row >= 0 && row <= 2 ? row + 1 : 0;
}

bool PanelShown() { return View.DiscardPanelShown != 0; }
bool Overlay() { return View.DiscardsOverOpponents != 0; }
bool PanelOrOverlay() { return PanelShown() || Overlay(); }
bool HumanReadyLocked() { return Settings.Rules.ReadyHand == 2 && PlayerRecords[0].DeclaredReady != 0; }
bool HumanIdle() { return Game.CurrentSeat == 0 && !TurnTimerIsRunning() && !Game.AutoPlay; }
bool OthersOrAutoPlay() { return Game.CurrentSeat != 0 || Game.AutoPlay; }
void SetWhatToDo() { SetPlain(HumanReadyLocked() ? 563 : 564); }

// How many of the tile the human has seen (4 less its unseen count), 0-4;
// -1 when the tile is not in his list.
int SeenCount(std::u16string_view code) {
  const TileList* unseen = UnseenCountLists[0];
  if (!unseen || code.empty()) return -1;
  const int at = ListFind(0, unseen, code, 1);
  if (at < 0) return -1;
  return std::clamp(4 - static_cast<int>(ListGetData(0, unseen, at)), 0, 4);
}

bool IsSuitTile(std::u16string_view code) {
  return code.size() >= 2 && (code[0] == u'B' || code[0] == u'C' || code[0] == u'D') && code[1] >= u'1' &&
         code[1] <= u'9';
}

// The name of a hand tile with the seen counts of it and its neighbours.
void DescribeWithHints(std::u16string_view code) {
  char16_t name[kUiTextCap] = {}, format[kUiTextCap] = {};
  TileLongName(code, name, kUiTextCap);
  const int seen = SeenCount(code);
  if (seen < 0) return;  // a tile the list does not know explains nothing
  char16_t text[kHoldHelpTextCap] = {};
  FormatText(text, TextView(LoadUiString(554, format)), TextView(name), static_cast<unsigned>(seen));
  if (IsSuitTile(code)) {
    char16_t seenWord[kUiTextCap] = {};
    LoadUiString(555, seenWord);
    bool first = true;
    for (int step : {-1, 1}) {
      const int rank = code[1] - u'0' + step;
      if (rank < 1 || rank > 9) continue;
      const char16_t neighbour[3] = {code[0], static_cast<char16_t>(u'0' + rank), 0};
      const int count = SeenCount(TextView(neighbour));
      if (count < 0) continue;
      char16_t part[kUiTextCap] = {}, neighbourName[kUiTextCap] = {};
      TileLongName(TextView(neighbour), neighbourName, kUiTextCap);
      FormatText(part, u"%s%s: %lu", TextView(neighbourName), TextView(seenWord), static_cast<unsigned>(count));
      if (!first) TextAppend(text, u", ");
      TextAppend(text, TextView(part));
      first = false;
    }
    TextAppend(text, u")");
  }
  // An honour has no neighbours: the opening parenthesis goes, and the space before it.
  size_t n = TextLength(text, kHoldHelpTextCap);
  if (n > 0 && text[n - 1] == u'(') {
    text[--n] = 0;
    while (n > 0 && text[n - 1] == u' ') text[--n] = 0;
  }
  SetText(TextView(text));
}

// --- no game -------------------------------------------------------------------------------

void DescribeEmptyTable(int x, int y) {
  if (InSeatColumn(x)) {
    const int seat = SeatOfRow(y);
    if (OnMark(seat, y)) {
      SetPlain(seat == 0 ? 10096 : 10095);
      return;
    }
  }
  if (kTilesLeftBox.Holds(x, y)) {
    SetPlain(10097);
    return;
  }
  if (y < 0 || y > 250) return;
  // Each opponent's row: the upper half holds his exposed sets, the lower his hand.
  struct Band {
    int Top, Bottom;
    uint32_t Text;
  };
  const int meldsEnd = 182 + L().HumanMeldBandHeight;
  const Band bands[] = {{0, 29, 10091},   {30, 60, 10093},   {61, 91, 10091},      {92, 121, 10093},
                        {122, 152, 10091}, {153, 182, 10093}, {183, meldsEnd, 10092}, {meldsEnd + 1, 250, 10094}};
  for (const Band& b : bands) {
    if (y >= b.Top && y <= b.Bottom) {
      SetPlain(b.Text);
      return;
    }
  }
}

// --- a game in progress --------------------------------------------------------------------

void SetTilesLeftText() {
  if (IsCompassShown()) {
    SetPlain(560);
    return;
  }
  char16_t format[kUiTextCap] = {}, wind[16] = {};
  LocalizedWindName(TextView(Game.RoundWindName), wind, 1);
  FormatText(View.HoldHelpText, TextView(LoadUiString(580, format)), static_cast<int>(Game.HandNumber),
             TextView(wind), TextView(View.DealCaption), static_cast<int>(Game.TilesLeft));
}

// The seat column: 1 when the search ends here.
bool DescribeSeatColumn(int y) {
  for (int seat = 0; seat < 4; ++seat) {
    if (!OnMark(seat, y)) continue;
    if (Game.LastDiscardMarks[seat].Shown) {
      if ((Game.CurrentSeat + 3) % 4 == 0) {
        SetPlain(561);
      } else {
        char16_t format[kUiTextCap] = {}, name[kUiTextCap] = {};
        TileLongName(TextView(Game.PendingDiscard), name, kUiTextCap);
        FormatText(View.HoldHelpText, TextView(LoadUiString(562, format)), TextView(name));
      }
      continue;  // a later rule may say more
    }
    const PlayerRecord& p = PlayerRecords[seat];
    char16_t wind[16] = {}, ready[kUiTextCap] = {}, points[kUiTextCap] = {};
    LocalizedWindName(TextView(p.SeatWind), wind, 0);
    if (p.DeclaredReady) LoadUiString(581, ready);
    LoadUiString(442, points);
    FormatText(View.HoldHelpText, u"%s (%s%s), %li %s", TextView(p.Name), TextView(wind), TextView(ready),
               static_cast<long>(p.Score), TextView(points));
    return true;
  }
  return false;
}

// A tile of the human's hand (or his drawn tile): 1 when the point is on one
// (or on the drawn tile's empty place), which ends the search.
bool DescribeHandTile(int x, int y) {
  const int inHand = Count(HandLists[0]);
  const bool drawn = Game.HumanDrawnTile[0] != 0;
  const int tiles = inHand + (drawn ? 1 : 0);
  if (x < kMarginX || x >= kMarginX + TileW() * tiles) return false;
  const int index = (x - kMarginX) / TileW();
  const int top = index == Game.SelectedHandIndex ? L().HandRowY - kRaise : L().HandRowY;
  if (y < top || y >= top + TileH()) return false;
  if (index >= inHand && !drawn) return true;
  const std::u16string_view code = index < inHand ? ItemText(HandLists[0], index) : TextView(Game.HumanDrawnTile);
  if (HumanReadyLocked() && index < inHand) {
    char16_t name[kUiTextCap] = {}, locked[kUiTextCap] = {};
    TileLongName(code, name, kUiTextCap);
    FormatText(View.HoldHelpText, u"%s %s", TextView(name), TextView(LoadUiString(553, locked)));
    return true;
  }
  if (Settings.AllowHints)
    DescribeWithHints(code);
  else
    SetLongName(code);
  return true;
}

// The tile of a row of tiles under x (from the left margin, `count` tiles),
// or -1.
int TileIndexAt(int x, int count) {
  if (x < kMarginX || x >= kMarginX + TileW() * count) return -1;
  return (x - kMarginX) / TileW();
}

bool DescribeHumanSets(int x, int y) {
  if (Game.CurrentSeat != 0) return false;
  const int top = 3 * RowH() + 13;
  if (y < top || y > top + TileH()) return false;
  const int index = TileIndexAt(x, Count(ExposedLists[0]));
  if (index < 0) return false;
  SetLongName(ItemText(ExposedLists[0], index));
  return true;
}

int OpponentHandTop(int seat) { return (seat - 1) * (RowH() + 1) + TileH() + 15; }

bool DescribeOpponentHands(int x, int y) {
  if (!(IsMenuItemChecked(CmdShowAllHands) || Game.HandsRevealed) || PanelOrOverlay()) return false;
  for (int seat = 1; seat <= 3; ++seat) {
    const int top = OpponentHandTop(seat);
    if (y < top || y > top + TileH()) continue;
    const int index = TileIndexAt(x, Count(HandLists[seat]));
    if (index < 0) continue;
    SetLongName(ItemText(HandLists[seat], index));
    return true;
  }
  return false;
}

// Kongs among an exposed row's first three sets: each adds a place to the
// first line (the drawing's rule, OpenTileX).
int FirstLineKongs(const TileList* list) {
  const int count = Count(list);
  int sets = 0, kongs = 0, at = 0;
  while (at < count && sets < 3) {
    const bool kong = IsKongMarker(ListGetData(0, list, at));
    if (kong) ++kongs;
    ++sets;
    at += kong ? 4 : 3;
  }
  return kongs;
}

bool DescribeOpponentSets(int x, int y) {
  if (PanelOrOverlay()) return false;
  for (int seat = 1; seat <= 3; ++seat) {
    const TileList* list = ExposedLists[seat];
    const int count = Count(list);
    if (count == 0) continue;
    const int firstLine = 9 + FirstLineKongs(list);
    const int top = (seat - 1) * (RowH() + 1) + 10;
    if (y >= top && y <= top + TileH()) {
      const int index = TileIndexAt(x, count);
      if (index >= 0 && index < firstLine) {
        SetLongName(ItemText(list, index));
        return true;
      }
    }
    const int handTop = OpponentHandTop(seat);
    if (y < handTop || y > handTop + TileH()) continue;
    for (int i = firstLine; i < count; ++i) {
      const int left = OpenTileX(seat, i) + kMarginX;
      if (x >= left && x < left + TileW()) {
        SetLongName(ItemText(list, i));
        return true;
      }
    }
  }
  return false;
}

// 1 when the search ends at a bonus-tile marker (with the text "FLOWER" when
// the marker is in view).
bool DescribeBonusMarkers(int x, int y) {
  if (!Settings.Rules.UseExtendedTiles) return false;
  const int coveredRows = 3 * RowH() + 3;
  for (const TileMarker& m : View.TileMarkers) {
    if (m.X == 0) continue;
    if (x < m.X || x >= m.X + TileW() || y < m.Y || y >= m.Y + L().MarkerHeight) continue;
    const bool underPanel =
        PanelShown() && (Settings.ShowDiscarded == 1 || (Settings.ShowDiscarded == 2 && m.Y < coveredRows));
    const bool underOverlay = Overlay() && m.Y < coveredRows;
    if (underPanel || underOverlay) {
      if (!PanelShown()) return true;
      continue;
    }
    View.HoldHelpHasTiles = 1;
    SetText(kBonusTilesMarker);
    return true;
  }
  return false;
}

void DescribePerPlayerDiscards(int x, int y) {
  for (int r = 1; r <= 4; ++r) {
    const int sum = (r - 1) * (RowH() + 1);
    int lineStart = -1;
    if (y >= sum + TileH() + 15 && y <= sum + 2 * TileH() + 15)
      lineStart = kDiscardRowTiles;
    else if (y >= sum + 10 && y <= sum + TileH() + 10)
      lineStart = 0;
    if (lineStart < 0) continue;
    const int seat = r == 4 ? 0 : r;
    const int column = TileIndexAt(x, kDiscardRowTiles);
    const int index = column < 0 ? -1 : lineStart + column;
    if (index >= 0 && index < Count(DiscardLists[seat])) {
      SetLongName(ItemText(DiscardLists[seat], index));
      return;
    }
    if (HumanIdle() && !PanelShown()) SetWhatToDo();
    if (Text().empty()) SetPlain(10099);
    return;
  }
  if (OthersOrAutoPlay()) {
    SetPlain(526);
    return;
  }
  if (PanelShown()) return;
  SetWhatToDo();
}

void DescribeDiscardStream(int x, int y) {
  const int count = Count(AllDiscardsList);
  if (count > 0) {
    const int rows = (count - 1) / kDiscardRowTiles + 1;
    const int lastBottom = (rows - 1) * kStreamRowStep + kStreamTop + TileH();
    if (x >= kMarginX && x < kMarginX + kDiscardRowTiles * TileW() && y <= lastBottom) {
      const int row = (y - kStreamTop) / kStreamRowStep;
      const int rowTop = row * kStreamRowStep + kStreamTop;
      if (row >= 0 && y >= rowTop && y <= rowTop + TileH()) {
        const int index = row * kDiscardRowTiles + (x - kMarginX) / TileW();
        if (index < count)
          SetLongName(ItemText(AllDiscardsList, index));
        else
          SetPlain(10098);
        return;
      }
    }
  }
  if (OthersOrAutoPlay())
    SetPlain(526);
  else
    SetWhatToDo();
}

void DescribeDiscards(int x, int y) {
  if ((!PanelShown() && y >= 3 * RowH() + 3) || Settings.ShowDiscarded == 0) {
    if (OthersOrAutoPlay()) return;
    SetWhatToDo();
    return;
  }
  if (Settings.ShowDiscarded == 1)
    DescribePerPlayerDiscards(x, y);
  else
    DescribeDiscardStream(x, y);
}

void DescribeGameTable(int x, int y) {
  if (IsCompassShown() && kStatusLine.Holds(x, y)) {
    SetPlain(557);
    return;
  }
  if (kTilesLeftBox.Holds(x, y)) {
    SetTilesLeftText();
    return;
  }
  if (InSeatColumn(x) && DescribeSeatColumn(y)) return;
  // The per-player panel lies over the human's hand and sets as well.
  const bool panelOverHands = PanelShown() && Settings.ShowDiscarded == 1;
  if (!panelOverHands && DescribeHandTile(x, y)) return;
  if (!panelOverHands && DescribeHumanSets(x, y)) return;
  if (DescribeOpponentHands(x, y)) return;
  if (DescribeOpponentSets(x, y)) return;
  if (DescribeBonusMarkers(x, y)) return;
  if (!PanelOrOverlay()) {
    if (HumanIdle()) SetWhatToDo();
    return;
  }
  DescribeDiscards(x, y);
}

}  // namespace

void DescribeTableItemAt(int x, int y) {
  if (Game.NoGameInProgress)
    DescribeEmptyTable(x, y);
  else
    DescribeGameTable(x, y);
}
