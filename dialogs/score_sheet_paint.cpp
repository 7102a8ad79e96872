// The score sheet of the points dialog: the summary and one player's sheet.
#include "dialogs/score_sheet_paint.h"

#include <algorithm>
#include <string>

#include "dialogs/points_state.h"
#include "dialogs/points_totals.h"
#include "dialogs/score_sheet_text.h"
#include "dialogs/sheet_drawing.h"
#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "engine/settings_record.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/high_scores.h"
#include "storage/storage_state.h"
#include "view/dc_slots.h"
#include "view/dialog_art.h"
#include "view/tile_blit.h"

namespace {

// Paints the points dialog's score sheet from CurrentHandRecord, either as a four-column summary
// or as one player's sheet. PaintScoreSheet sets the window title, works out winner and outcome,
// opens a SheetPaintKit, runs one of the two painters and closes the kit. Both painters carry a
// running y down the page, and each block starts where the previous one left it. A player's list
// goes through a SheetPager, whose page index and page count live in Points between paints, so one
// paint decides what the next can show. The mark painters also store their tap rectangles in
// Points.
constexpr int kRowStep = 25;         // TileHeight 20 + 5
constexpr int kSheetTileWidth = 16;  // TileWidth
// Works out to 232, the right edge of the fourteenth tile in a row that starts at x 8; bonus tiles
// are right-aligned to it.
constexpr int kBonusEnd = 8 + 14 * kSheetTileWidth;

bool IsSeat(int s) { return s >= 0 && s <= 3; }

// An index outside 0-3 is clamped, so it reads the nearest valid sheet and never runs past the
// array.
const PlayerScoreSheet& SheetOf(int p) { return CurrentHandRecord.Sheets[std::clamp(p, 0, 3)]; }

// A language text formatted with the arguments.
template <class... A>
std::u16string Formatted(uint32_t number, const A&... args) {
  char16_t format[kUiTextCap] = {};
  char16_t out[kUiTextCap] = {};
  LoadUiString(number, format);
  FormatText(out, TextView(format), args...);
  // Returns an owned copy because both buffers end with this call; several results can therefore
  // be joined in one expression.
  return std::u16string(TextView(out));
}

std::u16string Ui(uint32_t number) {
  char16_t text[kUiTextCap] = {};
  return std::u16string(TextView(LoadUiString(number, text)));
}

std::u16string Number(int64_t v) {
  // The longest 64-bit value takes 20 characters with its sign, so 24 leaves room for the
  // terminator.
  char16_t text[24] = {};
  FormatText(text, u"%i", static_cast<long long>(v));
  return std::u16string(TextView(text));
}

// longName 1 asks for the long form of the wind and 0 for the short one; the summary measures the
// long form before settling on either.
std::u16string WindName(std::u16string_view key, int longName) {
  char16_t text[16] = {};
  return std::u16string(TextView(LocalizedWindName(key, text, longName)));
}

void SetPixel(DrawContext* dc, int x, int y) { SetPixelColour(dc, x, y, Points.Colours.ScoreMark); }
// Both ends are included, and nothing is drawn when x1 is greater than x2.
void SetRun(DrawContext* dc, int x1, int x2, int y) {
  for (int x = x1; x <= x2; ++x) SetPixel(dc, x, y);
}

// --- paging of a long sheet -----------------------------------------------------------------
// The list lines of a player's sheet go on pages: only the page equal to
// SheetPageIndex is drawn, and the first line that does not fit on it ends
// the painting with the "more" text.
struct SheetPager {
  DrawContext* Dc = nullptr;
  // Number of the page the current line falls on, counted from 0; compared with Index, the page to
  // show.
  int Counter = 0;
  int Index = 0;
  int Top = 0;
  int Bottom = 0;
  int Lh = 13;
  // While this is false, lines are only measured: y still advances and pages still turn, so the
  // breaks fall exactly where they did when the earlier pages were shown.
  bool Drawing = true;
  // Set once the shown page is full. Drawing stays true after that, so callers have to test this
  // flag as well.
  bool Stopped = false;
};

// Moves to the next page. With Index 1, the first break makes Counter 1, which turns drawing on at
// Top; with Index 0 the same break is already past the shown page, so the "more" text is drawn and
// the pager stops.
void NextPage(SheetPager* p, int* y, int moreY) {
  ++p->Counter;
  if (p->Counter == p->Index) {
    p->Drawing = true;
    *y = p->Top;
  } else if (p->Counter < p->Index) {
    *y = p->Top;
  } else {
    // At the right end of the hint's line: at (5, moreY) it would run into the hint.
    const std::u16string more = Ui(2021);
    DrawSheetTextRight(p->Dc, 235, p->Bottom - 3 * p->Lh - 3, more);
    (void)moreY;
    p->Stopped = true;
  }
}

// The value column of a player's sheet: right-aligned at 25, the name at 45.
// A value too wide for it (a total of four digits and more, "x 1024") moves
// right so that it starts at the sheet's margin, and its name moves along to
// keep a gap.
constexpr int kValueRight = 25;
constexpr int kNameLeft = 45;
constexpr int kSheetMargin = 5;
constexpr int kValueGap = 6;

// Draws the value and returns the x for its name. A value 14 pixels wide ends at 25 with the name
// at 45; one 50 pixels wide starts at 5, ends at 55 and pushes the name to 61. An empty value
// still returns 45.
int DrawValueColumn(DrawContext* dc, int y, std::u16string_view value) {
  const int width = value.empty() ? 0 : TextWidth(dc, value);
  const int right = std::max(kValueRight, kSheetMargin + width);
  if (!value.empty()) DrawTextAt(dc, right - width, y, value);
  return std::max(kNameLeft, right + kValueGap);
}

void ValueLine(DrawContext* dc, int y, std::u16string_view value, std::u16string_view name) {
  DrawTextAt(dc, DrawValueColumn(dc, y, value), y, name);
}

// One list line: the value and its name.
void ListLine(SheetPager* p, int* y, std::u16string_view value, std::u16string_view name) {
  if (p->Stopped) return;
  if (p->Drawing) ValueLine(p->Dc, *y, value, name);
  *y += p->Lh;
  // Tested after y has moved on, so it asks whether the next line would fit. The four line heights
  // kept free hold the total and the text at the bottom.
  if (*y >= p->Bottom - 4 * p->Lh) NextPage(p, y, *y);
}

// --- the tiles of a player's sheet ---------------------------------------------------------
// Melds (marked), bonus tiles and the hand in rows 25 pixels apart; returns
// the y below the last row used.
int DrawPlayerTiles(DrawContext* dc, const PlayerScoreSheet& s, int y) {
  const std::u16string_view melds = TextView(s.MeldString);
  // Eight bonus tiles of two characters each and the terminator.
  char16_t bonus[17] = {};
  BonusTileString(s.LimitHandCode, bonus, std::size(bonus));
  const std::u16string_view bonusCodes = TextView(bonus);
  const std::u16string_view hand = TextView(s.HandString);
  const int rowY[4] = {y, y + kRowStep, y + 2 * kRowStep, y + 3 * kRowStep};
  int lastRow = 0;
  auto draw = [&](std::u16string_view codes, int x, int row) {
    if (codes.size() < 2) return;
    // Marking changes the string in place, so it is done on a copy and the hand record keeps its
    // original codes. Strings shorter than one code return before this and do not count as a used
    // row.
    char16_t marked[40] = {};
    TextCopy(marked, codes);
    MarkClaimedTiles(marked, std::size(marked));
    DrawSheetTiles(dc, TextView(marked), x, rowY[row]);
    lastRow = std::max(lastRow, row);
  };
  auto width = [](std::u16string_view codes) { return static_cast<int>(codes.size() / 2) * kSheetTileWidth; };

  // Melds: one row, or split in two with the second half ending under the first.
  const bool split = melds.size() >= 29;
  // Two characters make one tile, so 28 characters fill the fourteen places of a row and anything
  // longer is split.
  int meldEnd = 8 + width(melds);
  if (split) {
    // Cuts only between sets. Four marked sets are 32 characters, too long for one row, so three
    // are taken: 24 characters, 12 tiles, ending at x 200. The remaining four tiles are 64 pixels
    // wide and start at 136 in the second row, ending at 200 as well.
    size_t first = TakeSets(melds, nullptr, 0, 4);
    if (first >= 29) first = TakeSets(melds, nullptr, 0, 3);
    draw(melds.substr(0, first), 8, 0);
    meldEnd = 8 + width(melds.substr(0, first));
    const std::u16string_view rest = melds.substr(first);
    draw(rest, meldEnd - width(rest), 1);
  } else {
    draw(melds, 8, 0);
  }
  // Bonus tiles end at the fourteenth tile, or where the melds end after a split.
  if (!bonusCodes.empty()) {
    // At most 26 characters together means 13 tiles, which leaves at least one empty place between
    // the melds and the bonus tiles.
    if (melds.size() + bonusCodes.size() < 27) {
      draw(bonusCodes, kBonusEnd - width(bonusCodes), 0);
    } else if (melds.size() < 19) {
      if (bonusCodes.size() <= 8) {
        draw(bonusCodes, kBonusEnd - width(bonusCodes), 1);
      } else {
        // Melds of at most 18 characters end by x 152, and four bonus tiles right-aligned to 232
        // start at 168, so they still fit beside the melds. The others go to the row below.
        const std::u16string_view firstFour = bonusCodes.substr(0, 8);
        const std::u16string_view rest = bonusCodes.substr(8);
        draw(firstFour, kBonusEnd - width(firstFour), 0);
        draw(rest, kBonusEnd - width(rest), 1);
      }
    } else if (!split) {
      draw(bonusCodes, kBonusEnd - width(bonusCodes), 1);
    } else {
      // After a split, the first two rows both hold melds, so the bonus tiles take the third.
      draw(bonusCodes, meldEnd - width(bonusCodes), 2);
    }
  }
  draw(hand, 8, 1);
  // The row below the last one used (at least the second row).
  return rowY[std::max(lastRow + 1, 1)];
}

// --- the summary --------------------------------------------------------------------------
void PaintSummary(SheetPaintKit* kit, const Rect& client, int final, int review, int winner, int outcome) {
  DrawContext* dc = kit->Context;
  const int lh = kit->LineHeight;
  const HandRecord& r = CurrentHandRecord;
  int y = 40;
  // The result line can wrap, so the table starts below its measured height: 26 pixels of text
  // with a line height of 13 give y 64 instead of 40.
  if (final && !review) {
    char16_t line[kScoreTextCap] = {};
    BuildResultLine(line, std::size(line));
    UseBoldFont(kit);
    SetTextColour(dc, MakeColour(0, 0, 0));
    Rect box{5, 25, client.Right - 5, client.Bottom};
    const int height = DrawTextInRect(dc, TextView(line), &box, TextWordBreak | TextNoPrefix);
    y = 25 + height + lh;
  }
  // The columns are 48 pixels apart and their contents are right-aligned, at 86, 134, 182 and 230.
  auto column = [](int k) { return 48 * k; };
  // Becomes -1 for a seat out of range or one equal to the winner, so the square is never painted
  // over the winner's dot.
  const int discarder = IsSeat(r.DiscarderSeat) && r.DiscarderSeat != winner ? r.DiscarderSeat : -1;
  if (outcome != HandEndedByPenalty) {
    UseLargeFont(kit);
    bool handMark = false;
    if (winner >= 0) {
      const int x = column(winner);
      // The rank is kept in Storage and not in the hand record, so the mark also requires the
      // shown hand to be the current one.
      if (!review && winner == 0 && Points.PointsShownHand == Game.HandNumber && Storage.HandHiScoreRank > 0) {
        DrawHandHiScoreMark(dc, x + 72, y - 5);
        handMark = true;
      }
      SetTextColour(dc, Points.Colours.ScoreMark);
      DrawSheetTextRight(dc, x + 86, y - 12, u"\u2022");
    }
    if (discarder >= 0) {
      const int x = column(discarder);
      FillRectangleColour(dc, Rect{x + 78, y - 5, x + 86, y + 3}, Points.Colours.ScoreHighlight);
    }
    if (!review && final && Storage.GameHiScoreRank > 0) {
      // Shifts the game mark left past whatever already stands in the first column: 10 pixels for
      // the dot or square, 14 more for the hand mark. With dot and hand mark both there, it lands
      // at 62, clear of the hand mark that ends at 72.
      const int x = 86 - (handMark ? 14 : 0) - (winner == 0 || discarder == 0 ? 10 : 0);
      DrawGameHiScoreMark(dc, x, y - 5);
    }
  }
  SetTextColour(dc, Points.Colours.ListText);
  UseNormalFont(kit);
  y += lh / 2;
  for (int k = 0; k < 4; ++k) {
    std::u16string_view name = TextView(PlayerRecords[k].Name);
    // The first column has 86 pixels to its left, the others only 48, so only their names are cut.
    if (k > 0 && name.size() > 9) name = name.substr(0, 9);
    DrawSheetTextRight(dc, 86 + column(k), y, name);
  }
  y += lh;
  for (int k = 0; k < 4; ++k) {
    // The long name where it fits its column, else the short one.
    std::u16string wind = WindName(TextView(r.Sheets[k].SeatWind), 1);
    if (TextWidth(dc, wind) > 46) wind = WindName(TextView(r.Sheets[k].SeatWind), 0);
    DrawSheetTextRight(dc, 86 + column(k), y, wind);
  }
  // Draws a bold label and four values but leaves y alone, since the callers put different gaps
  // between rows. It ends with the normal font selected.
  auto valueRow = [&](uint32_t label, std::u16string_view suffix, auto value) {
    UseBoldFont(kit);
    DrawTextAt(dc, 5, y, Ui(label) + std::u16string(suffix));
    UseNormalFont(kit);
    for (int k = 0; k < 4; ++k) DrawSheetTextRight(dc, 86 + column(k), y, Number(value(r.Sheets[k])));
  };
  y += lh + lh / 4;
  // The score before the hand is not read from the record but worked back: 2300 after a net
  // payment of -200 gives 2500. The subtraction is done in 64 bits so that it cannot overflow.
  valueRow(708, u"", [](const PlayerScoreSheet& s) { return int64_t{s.ScoreAfter} - s.NetPayment; });
  y += lh;
  if (FanCountScoringOn()) {
    valueRow(1790, u":", [](const PlayerScoreSheet& s) { return int64_t{s.DoubledPoints}; });
  } else {
    valueRow(709, u"", [](const PlayerScoreSheet& s) { return int64_t{s.HandTotal}; });
  }
  y += lh;
  if (outcome != HandEndedByPenalty) {
    DrawSheetLine(kit, 5, y, 235, y);
    for (int i = 0; i < 4; ++i) {
      DrawTextAt(dc, 5, y, TextView(PlayerRecords[i].Name));
      // The column player is the first index and the row player the second; swapping them would
      // mirror the table along its diagonal.
      for (int j = 0; j < 4; ++j) DrawSheetTextRight(dc, 86 + column(j), y, Number(r.Payments[j][i]));
      y += lh;
    }
    DrawSheetLine(kit, 5, y, 235, y);
  }
  // Rows that appear only when some player has a value in them.
  auto optionalRow = [&](uint32_t label, auto value) {
    bool any = false;
    for (int k = 0; k < 4; ++k) {
      const int32_t v = value(r.Sheets[k]);
      if (v == 0) continue;
      // The label waits for the first value that is not zero, and y moves only if there was one,
      // so a row of zeros takes no space.
      if (!any) DrawTextAt(dc, 5, y, Ui(label));
      any = true;
      DrawSheetTextRight(dc, 86 + column(k), y, Number(v));
    }
    if (any) y += lh;
  };
  optionalRow(710, [](const PlayerScoreSheet& s) { return s.PenaltyPoints; });
  optionalRow(711, [](const PlayerScoreSheet& s) { return s.StakePool; });
  DrawSheetLine(kit, 5, y, 235, y);
  valueRow(712, u"", [](const PlayerScoreSheet& s) { return int64_t{s.NetPayment}; });
  y += lh + lh / 2;
  valueRow(final ? 964 : 713, u"", [](const PlayerScoreSheet& s) { return int64_t{s.ScoreAfter}; });
  y += lh;
  UseNormalFont(kit);
  if (outcome == HandEndedByPenalty) {
    y += lh;
    DrawTextAt(dc, 5, y, Ui(714));
  } else if (outcome == HandDrawn) {
    y += lh / 4;
    DrawTextAt(dc, 5, y, Ui(Settings.Rules.PayAfterDraw ? 715 : 716));
  } else {
    bool noted = false;
    const int repeats = r.SettledRepeatCount;
    if (repeats >= 1 && Settings.Rules.DealerBonus) {
      y += lh / 4;
      // DealerRepeatName returns the shared ScoreTextBuffer; that works here because Formatted
      // loads its format into a buffer of its own.
      DrawTextAt(dc, 5, y, repeats < 7 ? Formatted(717, repeats, DealerRepeatName(repeats)) : Ui(965));
      y += lh;
      noted = true;
    }
    const struct {
      int32_t Seat;
      uint32_t Rule;
    } liable[2] = {{r.NineTileLiableSeat, 2018}, {r.FreshTileLiableSeat, 2017}};
    for (const auto& l : liable) {
      if (!IsSeat(l.Seat) || l.Seat == winner) continue;
      // The quarter-line gap comes before the first note only, whether that is the repeat note or
      // a liable seat.
      if (!noted) y += lh / 4;
      noted = true;
      const std::u16string wind = WindName(TextView(r.Sheets[l.Seat].SeatWind), 0);
      DrawTextAt(dc, 5, y, Formatted(2016, wind, Ui(l.Rule)));
      y += lh;
    }
  }
  DrawTextAt(dc, 5, client.Bottom - 3 * lh - 3, Ui(254));
}

// --- one player's sheet ----------------------------------------------------------------------
void PaintPlayerSheet(SheetPaintKit* kit, const Rect& client, int player, int source, int entry, int winner,
                      int topY) {
  DrawContext* dc = kit->Context;
  const int lh = kit->LineHeight;
  const PlayerScoreSheet& s = SheetOf(player);
  const bool fan = FanCountScoringOn();
  int y = topY + 6;
  const std::u16string shortWind = WindName(TextView(s.SeatWind), 0);
  if (source == 1) {
    // An entry number outside the table counts as not self-drawn, so the array is not read out of
    // range.
    const bool selfDrawn = entry >= 0 && entry < kScoreTableEntries && HandHiScores.Entries[entry].SelfDrawn;
    std::u16string header =
        Formatted(968, CurrentHandRecord.HandNumber, EntryHandTypeLine(TextView(CurrentHandRecord.Title)), shortWind);
    header += Formatted(969, Ui(selfDrawn ? 970 : 971));
    Rect box{5, y, client.Right - 10, client.Bottom};
    const int height = DrawTextInRect(dc, header, &box, TextWordBreak | TextNoPrefix);
    y += height + lh / 2;
  } else {
    UseBoldFont(kit);
    DrawTextAt(dc, 8, y, Formatted(718, shortWind, TextView(PlayerRecords[std::clamp(player, 0, 3)].Name)));
    UseNormalFont(kit);
    y += lh + 10;
  }
  y = DrawPlayerTiles(dc, s, y);
  // The header and the tiles are drawn on every page; only the list below this y is paged, and
  // each page restarts here.
  Points.SheetListTop = y + 3;
  y = Points.SheetListTop;
  UseNormalFont(kit);

  // An index past the count from the previous paints wraps to the first page: with a count of 1,
  // index 2 becomes 0.
  if (Points.SheetPageIndex > Points.SheetPageCount) Points.SheetPageIndex = 0;
  SheetPager pager;
  pager.Dc = dc;
  pager.Index = Points.SheetPageIndex;
  pager.Top = Points.SheetListTop;
  pager.Bottom = client.Bottom;
  pager.Lh = lh;
  pager.Drawing = pager.Index == 0;

  // Zero and negative codes are ordinary hands, the negative ones carrying the bonus tiles. Only a
  // positive code is a limit hand, shown as a single line worth LimitPoints.
  if (s.LimitHandCode < 1) {
    for (int k = 0; k < PointItemCount; ++k) {
      const int32_t value = s.PointItems[k];
      if (value == 0 || (fan && k == ItemMahjong)) continue;
      const int factor = ItemDoublingFactor(k, value);
      // Copied at once because the next name lookup overwrites the shared buffer.
      std::u16string name(TextView(PointItemName(k)));
      if (factor >= 2) {
        char16_t text[kScoreTextCap] = {};
        FormatText(text, u"%s (\u00D7 %i)", name, factor);
        name = TextView(text);
      }
      ListLine(&pager, &y, Number(value), name);
    }
    for (int k = 0; k < DoubleCountCount; ++k) {
      const int32_t c = s.DoubleCounts[k];
      if (c < 1) continue;
      const std::u16string name(TextView(DoubleName(k)));
      if (k == DoubleDragonPungs || k == DoubleDragonKongs) {
        // Dragon sets get one line each, four at most, instead of a combined factor.
        for (int n = 0; n < std::min(c, 4) && !pager.Stopped; ++n) ListLine(&pager, &y, fan ? u"1" : u"\u00D7 2", name);
        continue;
      }
      char16_t factor[24] = {};
      if (fan) FormatText(factor, u"%i", c);
      else FormatText(factor, u"\u00D7 %i", 1 << std::min(c, 30));
      ListLine(&pager, &y, TextView(factor), name);
    }
  } else {
    ListLine(&pager, &y, Number(Settings.Rules.LimitPoints), TextView(LimitHandName(s.LimitHandCode)));
  }

  if (!pager.Stopped) {
    if (Settings.Rules.PayToWinnerOnly != 0 && player != winner) {
      if (pager.Drawing) DrawTextAt(dc, 5, y, Ui(945));
    } else {
      // Once the sheet is known to have pages, the hint occupies a line at the bottom, so the
      // total needs one more free line than ListLine leaves.
      if (Points.SheetPageCount >= 1 && y >= client.Bottom - 5 * lh) NextPage(&pager, &y, client.Bottom - 3 * lh - 5);
      if (!pager.Stopped && pager.Drawing) {
        DrawSheetLine(kit, 5, y + 2, 130, y + 2);
        y += 4;
        std::u16string label;
        // Compares the amount and not the limit code, so an ordinary hand whose total equals the
        // limit gets this label too.
        if (s.HandTotal == Settings.Rules.LimitPoints) {
          label = Ui(721);
        } else {
          const int rounding = Settings.Rules.RoundToTen;
          label = Ui(rounding == 1 ? 722 : rounding == 2 ? 723 : 724);
          if (fan && rounding != 1 && rounding != 2) {
            const int t = s.HandTotal;
            // Only these totals have a band text: 8 adds text 771, while 2 or 13 add none.
            const uint32_t band = t == 0 ? 774 : (t >= 4 && t <= 6) ? 770 : (t >= 7 && t <= 9) ? 771
                                                : (t >= 10 && t <= 12) ? 772 : 0;
            if (band) label += u" - " + Ui(band);
          }
        }
        ValueLine(dc, y, Number(s.HandTotal), label);
        y += lh;
        if (fan && source == 0) {
          const int margin = Points.SheetPageCount >= 1 ? 4 * lh : 3 * lh;
          if (y >= client.Bottom - margin) NextPage(&pager, &y, y);
          if (!pager.Stopped && pager.Drawing) {
            ValueLine(dc, y, Number(s.DoubledPoints), Ui(1790));
            y += lh;
          }
        }
      }
    }
  }
  // The page count first, so the hint shows from the first paint of a long sheet.
  Points.SheetPageCount = std::max(Points.SheetPageCount, pager.Counter);
  // The count only grows here, because a paint stops one page beyond the shown one: on a
  // three-page sheet, page 0 brings it to 1 and page 1 to 2.
  if (Points.SheetPageCount >= 1) DrawTextAt(dc, 5, client.Bottom - 3 * lh - 3, Ui(2022));
}

}  // namespace

int ShownHandWinner(int source) {
  // A high-score entry keeps its sheet in the first place of the record, so its winner is always
  // 0.
  if (source == 1) return 0;
  for (int p = 0; p < 4; ++p) {
    if (PlayerWonHand(CurrentHandRecord, p)) return p;
  }
  return -1;
}

int ShownHandOutcome(int source) {
  if (ShownHandWinner(source) >= 0) return HandWon;
  // Without a winner, either a recorded discarder or a penalty on any sheet makes it a penalty
  // ending; only when both are absent is it a draw.
  bool penalty = CurrentHandRecord.DiscarderSeat != -1;
  for (const PlayerScoreSheet& s : CurrentHandRecord.Sheets) penalty = penalty || s.PenaltyPoints != 0;
  return penalty ? HandEndedByPenalty : HandDrawn;
}

void PaintScoreSheet(DrawContext* dc, const Rect& client, int player, int final, int review, int source, int entry) {
  if (!dc) return;
  // The title is set before the later early returns, so it is also right for an empty table or a
  // client area too low to paint.
  Points.TitleText[0] = 0;
  if (source == 1) {
    FormatText(Points.TitleText, TextView(Formatted(966, TextView(Points.PresetName)).c_str()));
  } else {
    // Points into the shared ScoreTextBuffer, so it has to be used before another name or title is
    // looked up.
    const char16_t* kind = HandTypeLine(TextView(CurrentHandRecord.Title));
    FormatText(Points.TitleText, TextView(Formatted(1800, CurrentHandRecord.HandNumber, kind).c_str()));
  }
  if (source == 1 && CurrentHandRecord.Sheets[0].SeatWind[0] == 0) return;  // an empty table
  const int winner = ShownHandWinner(source);
  const int outcome = ShownHandOutcome(source);
  if (RectHeight(client) < 40) return;
  SheetPaintKit kit;
  if (!OpenSheetPaintKit(&kit, dc, Points.Colours.ListText)) return;
  const int topY = source == 0 ? 32 : 70;
  // Any negative player means the summary, and numbers above 3 show the last sheet.
  if (player < 0) PaintSummary(&kit, client, final, review, winner, outcome);
  else PaintPlayerSheet(&kit, client, std::min(player, 3), source, entry, winner, topY);
  CloseSheetPaintKit(&kit);
}

void DrawSheetTiles(DrawContext* dc, std::u16string_view codes, int x, int y) {
  if (!dc || codes.size() < 2) return;
  int column = 7, row = 3;  // a code with no cell of its own repeats the one before
  // A single character left over at the end is ignored.
  for (size_t at = 0; at + 1 < codes.size(); at += 2) {
    SheetTileCell(codes.substr(at, 2), &column, &row);
    BlitTile(dc, DcSlots[TileSheet].Context, column * kTileCellWidth, row * kTileCellHeight, x, y, kTileCellWidth,
             kTileCellHeight, DcSlots[DialogBackground].Context, x, y, BlitPlainAlso, AnimateNone);
    x += kSheetTileWidth;
  }
}

void DrawHandHiScoreMark(DrawContext* dc, int x, int y) {
  // Rows from the top: a narrow tip widening to a 7-pixel base.
  static const int kSpan[8][2] = {{3, 3}, {3, 3}, {4, 2}, {4, 2}, {5, 1}, {5, 1}, {6, 0}, {6, 0}};
  for (int j = 0; j < 8; ++j) SetRun(dc, x - kSpan[j][0], x - kSpan[j][1], y + j);
  // The tap area is larger than the mark: drawn at (72, 35), the mark covers y 35 to 42, the
  // rectangle (62, 28, 72, 43).
  Points.HandHiScoreMarkRect = Rect{x - 10, y - 7, x, y + 8};
}

void DrawGameHiScoreMark(DrawContext* dc, int x, int y) {
  // A small crown.
  SetPixel(dc, x - 5, y);
  SetPixel(dc, x - 10, y + 1);
  SetRun(dc, x - 6, x - 4, y + 1);
  SetPixel(dc, x, y + 1);
  SetRun(dc, x - 10, x - 8, y + 2);
  SetRun(dc, x - 6, x - 4, y + 2);
  SetRun(dc, x - 2, x, y + 2);
  for (int j = 3; j <= 5; ++j) SetRun(dc, x - 9, x - 1, y + j);
  SetRun(dc, x - 8, x - 2, y + 6);
  SetRun(dc, x - 8, x - 2, y + 7);
  Points.GameHiScoreMarkRect = Rect{x - 10, y - 7, x, y + 8};
}

void DrawFrameOutline(DrawContext* dc, int x1, int y1, int x2, int y2) {
  // The first corner is repeated as the fifth point because a polyline does not close itself.
  const Point points[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  DrawPolyline(dc, points, 5);
}
