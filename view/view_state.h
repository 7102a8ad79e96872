// The table view's module state: the theme (module, colours), the layout
// constants, the tile set, the discards panel and its cursor, the tile
// markers, the action buttons, the hold bubble, the compass window and the
// flags of the animations. One record, `View`, declared here; every view file
// reads and writes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/draw.h"
#include "platform/resource_module.h"
#include "platform/window.h"

// --- theme colours --------------------------------------------------------------
// The fifteen colours of a theme, in the order of their string numbers.
enum ThemeColourIndex : int {
  ListTextColour = 0,            // string 2
  ButtonAlertThemeColour,        // 3
  ScoreMarkColour,               // 4
  ScoreHighlightColour,          // 5
  WindDividerColour,             // 6
  StatusTextColour,              // 11
  TitleTextColour,               // 12
  ButtonTextColour,              // 13
  DisabledButtonTextColour,      // 14
  PlateTextColour,               // 15
  ListBackgroundColour,          // 16
  ListSelectedBackgroundColour,  // 17
  ListSelectedTextColour,        // 18
  ChartColourA,                  // 19
  ChartColourB,                  // 20
  kThemeColourCount
};
constexpr size_t kThemeColourCap = 10;  // nine digits and the NUL

// --- layout -----------------------------------------------------------------------
struct ViewLayout {
  double LayoutScale = 1.0, DialogScaleFactor = 1.0, LayoutScaleInset = 1.0;
  int CompassPanelWidth = 180, CompassPanelHeight = 199;
  int TileWidth = 16, TileHeight = 20;
  int MarkerHeight = 9;
  int DialogArtWidth = 251, DialogArtHeight = 297;
  int DialogButtonWidth = 80, DialogButtonHeight = 26;
  int BoardWidth = 240;
  int HumanMeldBandHeight = 35;
  int RowHeight = 60;
  int PlateWidth = 28, PlateHeight = 33;
  int ActionButtonWidth = 64, ActionButtonHeight = 16;
  int ChoiceButtonWidth = 17, ChoiceButtonHeight = 16;
  int SideMarkerWidth = 8, SideMarkerHeight = 11;
  int WindDiscWidth = 27, WindDiscHeight = 28;
  int ArrowButtonImageWidth = 14, ArrowButtonImageHeight = 20;
  int ClientWidth = 240;
  int ClientHeight = 268;
  int BottomBandHeight = 21;
  int HandRowY = 224;
};

// --- table pieces -----------------------------------------------------------------
constexpr int kTileMarkerCount = 8;
struct TileMarker {
  char16_t Code[4] = {};  // up to three characters
  int X = 0;              // 0: the entry is free
  int Y = 0;
};

constexpr int kActionButtonCount = 3;
constexpr int kButtonCaptionCount = 18;
constexpr size_t kButtonCaptionCap = 18;  // 17 characters and the NUL
constexpr size_t kDealCaptionCap = 128;
constexpr size_t kHoldHelpTextCap = 1000;

struct ViewState {
  // Theme.
  WindowHandle MainWindow = kNoWindow;
  const ResourceModule* ThemeModule = nullptr;  // the plug-in, or the program's own resources
  ResourceModule* PluginModule = nullptr;       // owned: the loaded plug-in (null for the built-in theme)
  ResourceModule* WaveModule = nullptr;
  int ThemeUsesSoundModule = 0;
  char16_t ThemeColourTexts[kThemeColourCount][kThemeColourCap] = {};
  int SoundCommandEnabled = 1;

  ViewLayout Layout;
  int TileSetInUse = 0;    // 0-2
  int LayoutVariant = 0;   // always 0 for this program's own layout

  // Discards panel.
  int DiscardPanelShown = 0;
  int DiscardPanelStale = 0;
  int DiscardsOverOpponents = 0;  // the opponents' part of the panel over the board
  int DiscardCursorX = 10, DiscardCursorY = 5;
  std::array<TileMarker, kTileMarkerCount> TileMarkers{};

  // Painting and animation flags.
  int PaintSuppressed = 0;
  int AnimationBusy = 0;
  int DelayElapsed = 0;

  // Action buttons and captions.
  std::array<WindowHandle, kActionButtonCount> ActionButtons{};
  WindowProcedure OldButtonProcedure = nullptr;
  int ActionButtonClickPending = 0;
  int ButtonsHighlighted = 0;
  ColourRef ButtonAlertColour = 0;
  char16_t ButtonCaptions[kButtonCaptionCount][kButtonCaptionCap] = {};

  // Status line and bubbles.
  char16_t DealCaption[kDealCaptionCap] = {};
  char16_t HoldHelpText[kHoldHelpTextCap] = {};
  int HoldHelpHasTiles = 0;
  Point PenDownPoint;
  Point PenPoint;

  // Compass.
  WindowHandle CompassWindow = kNoWindow;
  int CompassPictureLoaded = 0;
};

extern ViewState View;

// The context the dialogs keep for the tile previews (a tile-sized surface of
// the static controls' colour): the background of DrawTileString. Null: the
// tiles are drawn over white.
extern DrawContext* DialogMemoryDC;

// The theme colour for the platform (ParseColour of its text with the
// palette-relative flag).
ColourRef ThemeColour(int index);
// Every field to its start-up value (the dissolve masks and slots are not
// touched).
void ResetViewState();
