// The information popup (shell/info_popup.h).
//
// ShowInfoTip finds the explanation in order: the image buttons of the main
// bar, the "?" button (which ends the mode), the controls of the window whose
// controls are explained (a few by the state they show, the rest through the
// control table), then the free areas: the table and the compass, the charts
// and the buttons of the points dialog, the charts of the statistics dialog.
// Every text is a language-module string and goes through the bounded copy
// or the checked formatter into InfoTipText.
#include "shell/info_popup.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "dialogs/dialog_helpers.h"
#include "dialogs/game_entry_page.h"
#include "dialogs/player_stats_page.h"
#include "dialogs/points_state.h"
#include "dialogs/rules_dialog.h"
#include "dialogs/statistics_dialog.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/tile_lists.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/menubar.h"
#include "platform/message.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/high_scores.h"
#include "shell/help.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/timers.h"
#include "view/compass.h"
#include "view/dc_slots.h"
#include "view/png_loader.h"
#include "view/table_descriptions.h"
#include "view/table_drawing.h"
#include "view/view_state.h"

// Finds the text for a tapped point and shows it in one small popup. ShowInfoTip puts the text
// into InfoTip.InfoTipText and measures it, and OpenInfoTip creates or moves the window, whose
// procedure paints from the same record. The popup holds the pen capture: lifting the pen on it
// closes it and ends What's This mode, lifting it elsewhere asks ShowInfoTip again for the new
// point. An empty text means there is nothing to explain, so the buffer must be cleared before a
// search. Points come in as main-window client coordinates, while the popup is placed in screen
// coordinates.
InfoTipState InfoTip;

namespace {

// Rows of the screen above the main window's client area: added to go from client to screen rows,
// subtracted to go back.
constexpr int kTopStrip = 26;
constexpr int kScreenWidth = 240;
constexpr int kPopupBottomLimit = 268;

// --- the control table ----------------------------------------------------------------------

struct ControlHelp {
  int Control;
  uint32_t Text;
};
// Searched from the front by ControlHelpString. A control may share its text with others, as 2241
// to 2244 do, and one that is not listed gets the general text. The size in the type must be kept
// equal to the number of entries: more entries do not compile, fewer leave entries of zeros at the
// end.
constexpr std::array<ControlHelp, 109> kControlHelp = {{
    {2101, 10031}, {2102, 10032}, {1422, 10033}, {2103, 10036}, {2104, 10037}, {2105, 10038}, {2106, 10039},
    {2107, 10041}, {2108, 10044}, {2109, 10048}, {2110, 10051}, {2111, 10052}, {2112, 10053}, {2113, 10054},
    {2114, 10056}, {2115, 10062}, {2116, 10063}, {2119, 10064}, {2120, 10065}, {2117, 10066}, {2118, 10040},
    {2121, 10034}, {2122, 10035}, {2123, 10042}, {2124, 10043}, {2125, 10050}, {1419, 10055}, {2127, 10067},
    {2128, 10068}, {2201, 10001}, {2202, 10000}, {1417, 10004}, {2204, 10021}, {2205, 10022}, {2206, 10023},
    {2207, 10024}, {2208, 10025}, {2209, 10026}, {2210, 10027}, {2211, 10002}, {2212, 10006}, {2213, 10007},
    {2214, 10008}, {2215, 10009}, {2216, 10010}, {2217, 10011}, {2218, 10012}, {2219, 10013}, {2220, 10014},
    {2221, 10015}, {2222, 10016}, {2223, 10017}, {2224, 10018}, {2225, 10019}, {2226, 10020}, {2241, 10028},
    {2242, 10028}, {2243, 10028}, {2244, 10028}, {2245, 10029}, {2246, 10029}, {2247, 10029}, {2248, 10029},
    {2250, 10030}, {2251, 10030}, {2252, 10030}, {2253, 10030}, {2261, 10045}, {2262, 10046}, {2266, 10047},
    {2263, 10049}, {2264, 10058}, {2265, 10059}, {1403, 10060}, {1405, 10061}, {1401, 10003}, {1406, 10057},
    {1408, 10005}, {1409, 10069}, {1410, 10070}, {1412, 10071}, {1411, 10072}, {1428, 10073}, {2323, 10074},
    {2321, 10075}, {1022, 10076}, {1025, 10076}, {1023, 10077}, {1024, 10077}, {1019, 10078}, {1020, 10079},
    {1021, 10080}, {1010, 10081}, {1011, 10082}, {1012, 10083}, {1009, 10084}, {1013, 10085}, {1014, 10086},
    {1425, 10087}, {1426, 10088}, {1427, 10089}, {1432, 10140}, {1431, 10141}, {1435, 10142}, {1438, 10143},
    {1439, 10144}, {1440, 10145}, {1441, 10146}, {1436, 10147},
}};

// --- texts ----------------------------------------------------------------------------------

void SetTipText(uint32_t number) { LoadUiString(number, InfoTip.InfoTipText, static_cast<int>(kInfoTipTextCap)); }
std::u16string_view TipText() { return TextView(InfoTip.InfoTipText); }

// Loads the format text first and fills it in second, and returns number so that a caller can
// write a text and report it in one expression.
template <typename... A>
uint32_t FormatHelp(uint32_t number, char16_t* out, size_t cap, const A&... args) {
  char16_t format[kUiTextCap] = {};
  LoadUiString(number, format);
  FormatText(out, cap, TextView(format), args...);
  return number;
}

uint32_t LoadHelp(uint32_t number, char16_t* out, size_t cap) {
  LoadUiString(number, out, static_cast<int>(std::min<size_t>(cap, kInfoTipTextCap)));
  return number;
}

// The row of a chart page's figures: (y - base) / 13, truncated toward zero;
// points more than a row above the first give no row.
bool FigureRow(int y, int base, int* row) {
  // With base 105, y 93 to 117 is row 0 because -12 / 13 truncates to 0, y 118 to 130 is row 1,
  // and y 92 gives no row. Without this test y 92 would give row -1.
  if (y - base <= -13) return false;
  *row = (y - base) / 13;
  return true;
}

bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x <= r && y >= t && y <= b; }

// --- the bar in view ------------------------------------------------------------------------

bool PointsDialogVisible() {
  return Shell.PointsDialogWindow != kNoWindow && IsWindowAlive(Shell.PointsDialogWindow) &&
         IsWindowShown(Shell.PointsDialogWindow);
}

// A button of a bar under the point (main-window client coordinates).
bool OnBarButton(WindowHandle bar, int id, int x, int y) {
  Rect r;
  if (bar == kNoWindow || !IsWindowShown(bar) || !GetMenuBarButtonRect(bar, id, &r)) return false;
  // The button's rectangle is in screen rows and y in client rows, so a button at screen rows 270
  // to 290 is compared as 244 to 264.
  const int top = r.Top - kTopStrip, bottom = r.Bottom - kTopStrip;
  return x >= r.Left && x < r.Right && y >= top && y < bottom;
}

// --- the controls -----------------------------------------------------------------------------

// The explanation of a control that depends on what it shows; 0 for none.
uint32_t StateHelp(WindowHandle target, int id) {
  auto shown = [&](int listId) {
    const WindowHandle list = GetDialogItem(target, listId);
    return list != kNoWindow && IsWindowShown(list);
  };
  if (target == Shell.RulesDialogWindow && target != kNoWindow && id == 1010) {
    static constexpr uint32_t kByPage[4] = {10090, 10081, 10082, 10083};
    return kByPage[std::clamp(GetActiveScoringList(), 0, 3)];
  }
  if (target == Shell.StatisticsDialogWindow && target != kNoWindow && id == 1022) return shown(1022) ? 10076 : 10077;
  if (target == Shell.PreferencesSheetWindow && target != kNoWindow && id == 1403) return shown(1403) ? 10060 : 10061;
  if (target == Shell.PointsDialogWindow && PointsDialogVisible() && id == 1016) {
    if (shown(1016)) return 10120;
    if (shown(1017)) return 10121;
  }
  if (target == Shell.MainWindow && id >= CmdDiscardsButton && id <= CmdMahjongButton) {
    // The action buttons draw their captions themselves: the window text is empty.
    char16_t expected[kUiTextCap] = {};
    // The button ids must be consecutive, since the distance from the first is the index of the
    // caption. The caption is compared with the language's own text, so the answer follows what
    // the button shows in the language in use.
    const std::u16string_view caption = TextView(View.ButtonCaptions[id - CmdDiscardsButton]);
    if (id == CmdDiscardsButton) return caption == TextView(LoadUiString(400, expected)) ? 500 : 501;
    if (id == CmdDeclareButton) return 502;
    if (id == CmdMahjongButton) return caption == TextView(LoadUiString(421, expected)) ? 503 : 504;
  }
  return 0;
}

// --- the points dialog's buttons --------------------------------------------------------------

uint32_t PointsButtonHelp(int id) {
  const bool highScores = Points.PointsView == 1 || Points.PointsView == 2;
  const bool held = Points.PointsActionKeyDown != 0;
  if (id == 2301) return highScores ? 0 : 506;
  if (id >= 2302 && id <= 2305) {
    if (highScores) return 0;
    // Written straight into the tip because the text needs the player's name; control 2302 is
    // player 0 and 2305 is player 3. The 507 returned tells the caller not to load the raw format
    // over it.
    FormatHelp(507, InfoTip.InfoTipText, kInfoTipTextCap, TextView(PlayerRecords[id - 2302].Name));
    return 507;
  }
  // Held action key, hand results, high scores. 573 and 585 are the "last"
  // texts beside 570-572 and 582-584.
  struct Row {
    int Id;
    uint32_t Held, Results, HighScores;
  };
  static constexpr Row kRows[] = {
      {2308, 570, 508, 582}, {2309, 571, 509, 583}, {2310, 572, 510, 584}, {2311, 573, 511, 585},
      {2312, 586, 586, 586}, {2306, 587, 587, 587}, {2307, 588, 588, 588},
  };
  // The high-score views come before the held action key: 2308 gives 582 there, otherwise 570 with
  // the key held and 508 without.
  for (const Row& r : kRows)
    if (r.Id == id) return highScores ? r.HighScores : (held ? r.Held : r.Results);
  return 0;
}

ColourRef PixelUnderPen(WindowHandle window, Point p) {
  DrawContext* dc = GetWindowContext(window);
  if (!dc) return kInvalidColour;
  const ColourRef c = GetPixelColour(dc, p.X, p.Y);
  ReleaseWindowContext(window, dc);
  return c;
}

// --- the free areas ------------------------------------------------------------------------------

// The bonus-tile popup's fixed place for a tap on row y of the table.
Rect BonusTilePlace(int y) {
  const ViewLayout& l = View.Layout;
  // Rows 0 to 2 belong to players 1 to 3 and the rest to player 0; a row height of 0 counts as row
  // 3, which avoids a division by zero. With rows of 60, y 130 is row 2 and so player 3.
  const int row = l.RowHeight > 0 ? y / l.RowHeight : 3;
  const int player = row >= 0 && row <= 2 ? row + 1 : 0;
  const int tiles = BonusTileLists[player] ? ListCount(0, BonusTileLists[player]) : 0;
  // PaintBonusTiles works out the player from this top again, so the two must change together.
  // With rows of 60 and tiles 20 high, row 2 gives 2 * 61 - 20 - 15 = 87, which lies between 60
  // and 120 there and means player 3.
  int top = 0;
  if (row <= 0)
    top = l.MarkerHeight + 5;
  else if (row <= 2)
    top = row * (l.RowHeight + 1) - l.TileHeight - 15;
  else
    top = 3 * l.RowHeight - l.TileHeight - 12;
  const int width = std::clamp(l.TileWidth * tiles + 2, 2, kScreenWidth - 10);
  return MakeRect(10, top + kTopStrip, width, l.TileHeight + 15);
}

// The table (or the compass over it) at the point; 1 when the text asks for
// a player's bonus tiles.
bool ExplainTable(int x, int y) {
  // Both sources below write to these View fields, so the answer to an earlier tap must be gone
  // before they run.
  View.HoldHelpText[0] = 0;
  View.HoldHelpHasTiles = 0;
  // The compass floats over the table: a point on it explains the compass,
  // any other point the table beneath.
  const WindowHandle compass = GetCompassWindowHandle();
  const Point screen = ClientToScreen(Shell.MainWindow, Point{x, y});
  const Rect place = compass != kNoWindow ? GetWindowScreenRect(compass) : Rect{};
  const bool onCompass = IsCompassShown() && screen.X >= place.Left && screen.X < place.Right &&
                         screen.Y >= place.Top && screen.Y < place.Bottom;
  if (onCompass) {
    const Point p = ScreenToClient(compass, screen);
    CompassHoldText(p.X, p.Y);
  } else {
    DescribeTableItemAt(x, y);
  }
  // No description leaves InfoTipText empty, and ShowInfoTip then ends the mode without a popup.
  if (View.HoldHelpText[0]) TextCopy(InfoTip.InfoTipText, TextView(View.HoldHelpText));
  return View.HoldHelpHasTiles != 0 && TipText() == kBonusTilesMarker;
}

void ExplainPointsDialog(Point client, ColourRef tapped, int control) {
  char16_t text[kInfoTipTextCap] = {};
  if (Points.PointsView == 0 && Points.PointsStatsPageShown && StatsPageHoldText(client.X, client.Y, tapped, text, kInfoTipTextCap))
    TextCopy(InfoTip.InfoTipText, TextView(text));
  if (Points.PointsView == 2) {
    const int row = std::clamp(Points.SelectedGameHiScore, 0, kScoreTableEntries - 1);
    if (GameEntryHoldText(GameHiScores.Entries[row], client.X, client.Y, tapped, text, kInfoTipTextCap))
      TextCopy(InfoTip.InfoTipText, TextView(text));
  }
  // ShowInfoTip has put the general text in place beforehand. If it is still there, no chart
  // explained the point and the buttons are asked; a chart's text is not overwritten.
  if (TipText() != TextView(LoadUiString(kGeneralHelpText, text))) return;
  if (PointsButtonHelp(control) == 507) return;  // formatted in place
  if (const uint32_t number = PointsButtonHelp(control)) SetTipText(number);
}

// The statistics dialog's charts: the pies of a rule set's saved
// statistics (their colours read back when they were drawn), or the current
// game's score chart (bars in the highlight and button-face colours).
void ExplainStatisticsDialog(WindowHandle dialog, Point client) {
  const WindowHandle saved = GetDialogItem(dialog, StatsSavedList);
  // The saved list decides which charts are on the page: with it hidden or absent, the current
  // game's chart is explained. The sample colours must fit that choice, as a bar or a slice is
  // recognised by the colour under the pen.
  const int gameShown = saved == kNoWindow || !IsWindowShown(saved) ? 1 : 0;
  const ColourRef pies[2] = {Points.StatsChartSample[0], Points.StatsChartSample[1]};
  const ColourRef bars[2] = {GetSystemColour(SysHighlight), GetSystemColour(SysButtonFace)};
  char16_t text[kInfoTipTextCap] = {};
  if (StatisticsChartHelp(gameShown, client.X, client.Y, PixelUnderPen(dialog, client), gameShown ? bars : pies, text,
                          kInfoTipTextCap))
    TextCopy(InfoTip.InfoTipText, TextView(text));
}

// --- the popup window -------------------------------------------------------------------------------

Font* TipFont(int weight) {
  // Two fonts, regular and bold, are created on first use and kept for later paints, so callers
  // select them but must not delete them.
  static Font* fonts[2] = {};
  Font*& f = fonts[weight >= 700 ? 1 : 0];
  if (!f) f = CreateFont(FontSpec{u"Tahoma", -10, weight});
  return f;
}

void PaintBonusTiles(WindowHandle popup, DrawContext* dc) {
  const ViewLayout& l = View.Layout;
  const int top = GetWindowScreenRect(popup).Top - kTopStrip;
  const int player = top < 25 ? 1 : top < l.RowHeight ? 2 : top < 2 * l.RowHeight ? 3 : 0;
  const TileList* list = BonusTileLists[player];
  const int count = list ? ListCount(0, list) : 0;
  const Rect client = GetClientRect(popup);
  const std::u16string_view seat = TextView(PlayerRecords[player].SeatWind);
  static constexpr char16_t kLetters[4] = {u'E', u'S', u'W', u'N'};
  for (int i = 0; i < count; ++i) {
    const std::u16string_view code = ListItemText(0, list, i);
    int column = 0, row = 0;
    // A tile that cannot be drawn is left out but keeps its column, as x comes from the tile's
    // index.
    if (code.size() < 2 || !TileCellOf(code, &column, &row)) continue;
    const int x = 1 + i * l.TileWidth;
    // The popup is TileHeight + 15 high, so the tiles begin at row 14, below the letters, and
    // leave the last row to the frame.
    BlockTransfer(dc, x, RectHeight(client) - l.TileHeight - 1, l.TileWidth, l.TileHeight, DcSlots[TileSheet].Context,
                  column * l.TileWidth, row * l.TileHeight, RopSourceCopy);
    // The second character of the code, "1" to "4", picks the letter: "3" gives index 2 and "W".
    // With another character the tile is drawn without a letter.
    const int n = code[1] - u'1';
    if (n < 0 || n > 3) continue;
    const char16_t letter[2] = {kLetters[n], 0};
    const bool own = !seat.empty() && seat[0] == letter[0];
    Font* old = SelectFont(dc, TipFont(own ? 700 : 400));
    const int w = MeasureText(dc, TextView(letter)).Width;
    Rect at{i * l.TileWidth + (l.TileWidth - w) / 2 + 2, 2, i * l.TileWidth + l.TileWidth + 2, 2 + l.TileHeight};
    DrawTextInRect(dc, TextView(letter), &at, TextLeft | TextNoPrefix);
    SelectFont(dc, old);
  }
}

void PaintTip(WindowHandle popup, DrawContext* dc) {
  const Rect client = GetClientRect(popup);
  if (Palettes.ThemePalette) SelectPalette(dc, Palettes.ThemePalette);
  FillRectangleColour(dc, client, GetSystemColour(SysInfoBackground));
  // The select calls return the object selected before, so hollow and black hold the old brush and
  // pen to be put back. The null brush keeps DrawRectangle from painting over the background just
  // filled.
  Brush* hollow = SelectBrush(dc, GetStockBrush(StockNullBrush));
  Pen* black = SelectPen(dc, GetStockPen(StockBlackPen));
  DrawRectangle(dc, client.Left, client.Top, client.Right, client.Bottom);
  SelectBrush(dc, hollow);
  SelectPen(dc, black);
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, GetSystemColour(SysInfoText));
  if (TipText() == kBonusTilesMarker) {
    PaintBonusTiles(popup, dc);
    return;
  }
  Font* old = SelectFont(dc, TipFont(400));
  // The inset of 5 on each side matches the 10 that PlaceInfoTip adds to the measured size;
  // changing one without the other makes the text wrap differently or be cut.
  Rect area{client.Left + 5, client.Top + 5, client.Right - 5, client.Bottom - 5};
  DrawTextInRect(dc, TipText(), &area, TextLeft | TextWordBreak | TextNoPrefix);
  SelectFont(dc, old);
}

void RepaintStatisticsList() {
  if (Shell.StatisticsDialogWindow != kNoWindow && IsWindowAlive(Shell.StatisticsDialogWindow))
    InvalidateStatisticsList();
}

void DestroyTip() {
  const WindowHandle popup = InfoTip.InfoTipWindow;
  // Forgotten before it is destroyed, so that IsInfoTipShown and the MsgDestroy case no longer see
  // a popup while the window goes away.
  InfoTip.InfoTipWindow = kNoWindow;
  if (popup != kNoWindow && IsWindowAlive(popup)) DestroyWindowRecord(popup);
}

void OnTipPenUp(WindowHandle popup, Point client) {
  ReleasePenCapture();
  const Rect r = GetClientRect(popup);
  if (client.X >= r.Left && client.X < r.Right && client.Y >= r.Top && client.Y < r.Bottom) {
    DestroyTip();
    EndWhatsThisMode();
    RepaintStatisticsList();
    return;
  }
  const Point screen = ClientToScreen(popup, client);
  WindowHandle parent = Shell.HelpTargetWindow;
  if (parent == kNoWindow || !IsWindowAlive(parent)) parent = Shell.MainWindow;
  const Rect place = GetWindowScreenRect(popup);
  DestroyTip();
  if (parent != kNoWindow && IsWindowAlive(parent)) {
    const Point a = ScreenToClient(parent, Point{place.Left, place.Top});
    const Rect under = MakeRect(a.X, a.Y, RectWidth(place), RectHeight(place));
    InvalidateWindowRect(parent, &under, true);
  }
  RepaintStatisticsList();
  const Point main = ScreenToClient(Shell.MainWindow, screen);
  ShowInfoTip(main.X, main.Y);
  if (IsInfoTipShown()) StartWhatsThisTimer(kInfoTipMs);
}

intptr_t InfoTipProc(WindowHandle popup, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case MsgInitDialog: {
      SetDialogStyleBit(popup);
      // OpenInfoTip stores PopupRect before it creates the dialog, because this message arrives
      // during the creation.
      const Rect& r = InfoTip.PopupRect;
      MoveWindowRecord(popup, r.Left, r.Top, RectWidth(r), RectHeight(r));
      return 1;
    }
    case MsgPaint: {
      PaintInfo paint;
      if (DrawContext* dc = BeginWindowPaint(popup, &paint)) PaintTip(popup, dc);
      EndWindowPaint(popup, &paint);
      return 1;
    }
    case MsgEraseBackground:
      if (auto* dc = reinterpret_cast<DrawContext*>(wParam)) PaintTip(popup, dc);
      return 1;
    case MsgPenUp:
      OnTipPenUp(popup, Point{ParamX(lParam), ParamY(lParam)});
      return 1;
    case MsgPenDown:
    case MsgPenMove:
      return 1;
    case MsgCancelMode:
      CloseInfoTip();
      return 1;
    case MsgDestroy:
      if (InfoTip.InfoTipWindow == popup) InfoTip.InfoTipWindow = kNoWindow;
      return 1;
    default:
      return 0;
  }
}

}  // namespace

uint32_t ControlHelpString(int id) {
  for (const ControlHelp& c : kControlHelp)
    if (c.Control == id) return c.Text;
  return kGeneralHelpText;
}

// Moves left when the right edge would leave the screen, and goes above the pen if there is room,
// below it if not. A text of 110 by 30 at x 230, y 100 makes a popup of 120 by 40: left falls from
// 225 to 120, and top is 100 + 26 - 45 = 81. At y 20 it goes below, to 20 + 26 + 5 = 51.
Rect PlaceInfoTip(int x, int y, int textWidth, int textHeight) {
  const int w = std::clamp(textWidth + 10, 10, kScreenWidth);
  const int h = std::clamp(textHeight + 10, 10, kPopupBottomLimit - kTopStrip);
  int left = std::max(0, x - 5);
  if (left + w > kScreenWidth) left = kScreenWidth - w;
  int top = y > h + 5 ? y + kTopStrip - (h + 5) : y + kTopStrip + 5;
  // The height is at most 242, so the upper bound 268 - h is not less than 26 and the two limits
  // cannot conflict.
  top = std::max(kTopStrip, std::min(top, kPopupBottomLimit - h));
  return MakeRect(left, top, w, h);
}

// Returns the string number and writes its text to out, or returns 0 when the point has no text.
// samples holds the two colours of the chart in view; a tap inside a chart on neither colour gives
// 0.
uint32_t StatisticsChartHelp(int gameShown, int x, int y, ColourRef tapped, const ColourRef samples[2], char16_t* out,
                             size_t cap) {
  if (!out || cap == 0 || !samples) return 0;
  out[0] = 0;
  int row = 0;
  const bool onRow = FigureRow(y, 105, &row);
  if (!gameShown) {
    if (Inside(x, y, 122, 189, 158, 225) || Inside(x, y, 187, 189, 223, 225)) {
      // The two pies are told apart by x: the left one uses 256 and 257, the right one 258 and
      // 259.
      const uint32_t base = x >= 187 ? 258 : 256;
      if (tapped == samples[0]) return LoadHelp(base, out, cap);
      if (tapped == samples[1]) return LoadHelp(base + 1, out, cap);
      return 0;
    }
    // y 131 is row (131 - 105) / 13 = 2: text 10102 on the left, 10111 right of x 104.
    if (onRow && row <= 5) return LoadHelp(x > 104 ? 10109 + row : 10100 + row, out, cap);
    if (x <= 104 && y >= 201 && y <= 213) return LoadHelp(10106, out, cap);
    if (x <= 104 && y >= 214 && y <= 226) return LoadHelp(10107, out, cap);
    if (x <= 104 && y >= 227 && y <= 239) return LoadHelp(10108, out, cap);
    return 0;
  }
  const int hands = std::clamp(ScoreChart.StatsHandCount, 0, kGameEntryHandSlots);
  if (Inside(x, y, 5, 202, 235, 248) && hands > 1) {
    // The bars share 230 columns but are at most 7 wide. With 40 hands a bar takes 230 / 40 = 5
    // columns, and x 47 is (47 - 5) / 5 = 8, the ninth hand.
    const int step = std::min(hands > 0 ? 230 / hands : 1, 7);
    if (step <= 0) return 0;
    const int index = (x - 5) / step;
    // Few hands leave free space right of the last bar, and a tap there has no hand.
    if (index < 0 || index >= hands) return 0;
    const GameEntryHand& hand = ScoreChart.Entry.Hands[index];
    if (tapped == samples[0]) return FormatHelp(260, out, cap, index + 1, static_cast<int>(hand.ScoreAfter));
    if (tapped == samples[1])
      return FormatHelp(hand.Change > 0 ? 261 : 262, out, cap, index + 1, static_cast<int>(hand.Change));
    return 0;
  }
  if (x > 104) {
    if (onRow && row <= 5) return LoadHelp(10109 + row, out, cap);
    if (y >= 190 && y <= 202) return LoadHelp(10108, out, cap);
    return 0;
  }
  static constexpr uint32_t kLeftRows[6] = {10101, 10116, 10115, 10103, 10104, 10105};
  if (onRow && row <= 5) return LoadHelp(kLeftRows[row], out, cap);
  if (y >= 201 && y <= 213) return LoadHelp(10106, out, cap);
  if (y >= 190 && y <= 202) return LoadHelp(10107, out, cap);
  if (y >= 227 && y <= 239) return LoadHelp(10108, out, cap);
  return 0;
}

void ShowInfoTip(int x, int y) {
  ReleasePenCapture();
  InfoTip.InfoTipText[0] = 0;
  StopWhatsThisTimer();
  bool bonusTiles = false;
  const WindowHandle bar = BarInView();
  const bool mainBar = bar == Shell.Bars[BarMain] && bar != kNoWindow;
  if (mainBar) {
    struct ImageButton {
      int Id;
      uint32_t Text;
    };
    static constexpr ImageButton kImageButtons[] = {{CmdSave, 576}, {CmdCompass, 577}, {CmdPause, 589}};
    for (const ImageButton& b : kImageButtons)
      if (OnBarButton(bar, b.Id, x, y)) SetTipText(b.Text);
  }
  if (TipText().empty()) {
    if (OnBarButton(bar, CmdWhatsThis, x, y) ||
        (PointsDialogVisible() && (OnBarButton(Shell.Bars[BarResults], CmdWhatsThis, x, y) ||
                                   OnBarButton(Shell.Bars[BarTools], CmdWhatsThis, x, y)))) {
      EndWhatsThisMode();
      CloseInfoTip();
      return;
    }
    // A target window that has been closed in the meantime is replaced by the main window.
    WindowHandle target = Shell.HelpTargetWindow;
    if (target == kNoWindow || !IsWindowAlive(target)) target = Shell.MainWindow;
    const Point screen = ClientToScreen(Shell.MainWindow, Point{x, y});
    const Point client = ScreenToClient(target, screen);
    WindowHandle control = ChildAtPoint(target, client);
    if (control == kNoWindow) control = target;
    const int id = control == target ? 0 : GetWindowId(control);
    // The state comes before the table because some controls, such as 1010, are listed there as
    // well.
    uint32_t number = id ? StateHelp(target, id) : 0;
    if (!number) number = id ? ControlHelpString(id) : kGeneralHelpText;
    SetTipText(number);
    if (number == kGeneralHelpText) {
      if (target == Shell.MainWindow && !PointsDialogVisible()) {
        // On the table the general text would hide that there is nothing to say, so it is removed.
        InfoTip.InfoTipText[0] = 0;
        bonusTiles = ExplainTable(x, y);
      } else if (target == Shell.PointsDialogWindow && PointsDialogVisible()) {
        ExplainPointsDialog(client, PixelUnderPen(target, client), id);
      } else if (target == Shell.StatisticsDialogWindow && IsStatisticsRowSelected()) {
        ExplainStatisticsDialog(target, client);
      }
    }
  }
  if (TipText().empty()) {
    EndWhatsThisMode();
    return;
  }
  Rect place;
  if (bonusTiles) {
    place = BonusTilePlace(y);
  } else {
    // Measured in a memory context with the font PaintTip uses; TextCalcRect fills in the needed
    // size and draws nothing.
    ContextPtr measure(CreateMemoryContext());
    Font* old = SelectFont(measure.get(), TipFont(400));
    Rect text{0, 0, kInfoTipWrapWidth, 0};
    DrawTextInRect(measure.get(), TipText(), &text, TextLeft | TextWordBreak | TextNoPrefix | TextCalcRect);
    SelectFont(measure.get(), old);
    place = PlaceInfoTip(x, y, RectWidth(text), RectHeight(text));
  }
  WindowHandle parent = Shell.HelpTargetWindow;
  if (parent == kNoWindow || !IsWindowAlive(parent)) parent = Shell.MainWindow;
  OpenInfoTip(parent, place);
}

void OpenInfoTip(WindowHandle parent, const Rect& rect) {
  InfoTip.PopupRect = rect;
  if (InfoTip.InfoTipWindow != kNoWindow && IsWindowAlive(InfoTip.InfoTipWindow)) {
    MoveWindowRecord(InfoTip.InfoTipWindow, rect.Left, rect.Top, RectWidth(rect), RectHeight(rect));
    InvalidateWindowRect(InfoTip.InfoTipWindow, nullptr, true);
  } else {
    InfoTip.InfoTipWindow = CreateDialogFromModule(ProgramResources(), kInfoTipTemplate, parent, InfoTipProc);
    if (InfoTip.InfoTipWindow == kNoWindow) return;
    ShowWindowRecord(InfoTip.InfoTipWindow, true);
  }
  UpdateWindowNow(InfoTip.InfoTipWindow);
  RepaintStatisticsList();
  StartWhatsThisTimer(kInfoTipMs);
  // With the capture, a pen lifted outside the popup is still reported to it, which OnTipPenUp
  // needs to ask again.
  SetPenCapture(InfoTip.InfoTipWindow);
}

void CloseInfoTip() {
  if (InfoTip.InfoTipWindow == kNoWindow) return;
  ReleasePenCapture();
  // The popup goes before the mode: EndWhatsThisMode calls back here while one is shown, and this
  // order ends the circle.
  DestroyTip();
  EndWhatsThisMode();
  RepaintStatisticsList();
}

int IsInfoTipShown() {
  // A handle whose window has gone counts as not shown.
  return InfoTip.InfoTipWindow != kNoWindow && IsWindowAlive(InfoTip.InfoTipWindow) ? 1 : 0;
}
