// The layout constants, the theme colours and their parser, the view state
// record.
#include <cstring>

#include "engine/settings_record.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/window.h"
#include "storage/settings.h"
#include "view/theme.h"
#include "view/view_state.h"

// Holds the one view state record and fills its colour texts and layout numbers. ResetViewState
// clears the record and writes the start-up colours, and LoadThemeColours replaces them from the
// plug-in module or the default table. ThemeColour parses the stored text on each call, so new
// texts take effect at the next call with nothing cached. ComputeLayout rebuilds the layout from
// the extended-tile rule and the main window's client size.
ViewState View;
DrawContext* DialogMemoryDC = nullptr;

namespace {

struct ColourDefault {
  uint32_t String;
  const char16_t* StartUp;
  const char16_t* AfterSwitch;  // null: not read again by a switch
};
// The row number is the colour index in View.ThemeColourTexts, so the rows must keep their order;
// String is the resource number, which jumps from 6 to 11.
constexpr ColourDefault kColourDefaults[kThemeColourCount] = {
    {2, u"000000000", u"000000000"},  {3, u"255255000", u"255246161"},  {4, u"024074033", u"024074033"},
    {5, u"128000000", u"128000000"},  {6, u"016123099", nullptr},       {11, u"255247198", u"255247198"},
    {12, u"255247198", u"255247198"}, {13, u"255247198", u"255247198"}, {14, u"192192192", u"192192192"},
    {15, u"255247198", u"255247198"}, {16, u"239239222", u"239239222"}, {17, u"108124092", u"108124092"},
    {18, u"255255255", u"255255255"}, {19, u"140149107", u"140149107"}, {20, u"140060052", u"140060052"},
};
// A plug-in's list text after a switch, when its string 2 is missing.
constexpr const char16_t* kPluginListTextAfterSwitch = u"255247198";

// Stops at the first character that is not a digit, so a zero character gives 0. Only the low 8
// bits stay: 300 gives 44.
int ReadGroup(const char16_t* text) {
  int value = 0;
  for (int i = 0; i < 3 && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i] - u'0');
  return value & 0xFF;
}

}  // namespace

void ResetViewState() {
  // The assignment below clears the whole record, so the window handle is carried across it.
  const WindowHandle main = View.MainWindow;
  View = ViewState{};
  View.MainWindow = main;
  for (int i = 0; i < kThemeColourCount; ++i) TextCopy(View.ThemeColourTexts[i], kColourDefaults[i].StartUp);
}

ColourRef ParseColour(std::u16string_view text) {
  char16_t buffer[kThemeColourCap] = {};
  TextCopy(buffer, text);
  // The text 255246161 gives 255, 246 and 161, packed as 0xA1F6FF with red in the lowest byte.
  const int red = ReadGroup(buffer), green = ReadGroup(buffer + 3), blue = ReadGroup(buffer + 6);
  return static_cast<ColourRef>(red | (green << 8) | (blue << 16));
}

ColourRef ThemeColour(int index) {
  if (index < 0 || index >= kThemeColourCount) return kPaletteRelativeFlag;
  return ParseColour(TextView(View.ThemeColourTexts[index])) | kPaletteRelativeFlag;
}

void LoadThemeColours(int fromPlugin, int afterSwitch) {
  for (int i = 0; i < kThemeColourCount; ++i) {
    const ColourDefault& d = kColourDefaults[i];
    if (afterSwitch && !d.AfterSwitch) continue;
    const char16_t* fallback = afterSwitch ? d.AfterSwitch : d.StartUp;
    if (afterSwitch && fromPlugin && i == ListTextColour) fallback = kPluginListTextAfterSwitch;
    char16_t text[kThemeColourCap] = {};
    if (fromPlugin && View.PluginModule && LoadModuleString(View.PluginModule, d.String, text, kThemeColourCap) > 0)
      TextCopy(View.ThemeColourTexts[i], TextView(text));
    else
      TextCopy(View.ThemeColourTexts[i], fallback);
  }
}

void ComputeLayout() {
  ViewLayout& l = View.Layout;
  // Back to the initial values first, since a dead window or an empty client area sets no client
  // size below.
  l = ViewLayout{};
  if (Settings.Rules.UseExtendedTiles) {
    l.CompassPanelWidth = 188;
    l.CompassPanelHeight = 207;
  } else {
    l.CompassPanelWidth = 180;
    l.CompassPanelHeight = 199;
  }
  if (View.MainWindow != kNoWindow && IsWindowAlive(View.MainWindow)) {
    Rect r = GetClientRect(View.MainWindow);
    if (RectWidth(r) > 0) l.ClientWidth = RectWidth(r);
    if (r.Bottom - r.Top > 0) l.ClientHeight = r.Bottom - r.Top;
  }
  // Taken after the window is measured: a height of 600 gives 353.
  l.BottomBandHeight = l.ClientHeight - 247;
}

void ThemePluginFileName(int number, char16_t* path, size_t cap) {
  if (number < 10)
    FormatText(path, cap, u"%s\\ZQPLUG0%i.DLL", TextView(AppPath), number);
  else
    FormatText(path, cap, u"%s\\ZQPLUG%i.DLL", TextView(AppPath), number);
}

uint32_t TileSheetPicture(int tileSet) {
  static constexpr uint32_t kPictures[3] = {1, 111, 147};
  return tileSet >= 0 && tileSet <= 2 ? kPictures[tileSet] : 0;
}
