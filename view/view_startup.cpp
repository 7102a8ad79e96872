// The view's start-up and the theme switch: the display check, the theme
// module and the sound module, the colours, the layout, and every drawing
// surface in its fixed order. Also the storage layer's calls about the tile
// set and the discards panel.
#include <algorithm>

#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "engine/tiles.h"
#include "engine/ui_text.h"
#include "platform/device_module.h"
#include "platform/format.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/file_helpers.h"
#include "storage/seam_shell.h"
#include "storage/seam_view.h"
#include "storage/settings.h"
#include "storage/themes.h"
#include "view/action_buttons.h"
#include "view/compass.h"
#include "view/dc_slots.h"
#include "view/png_loader.h"
#include "view/seam_shell.h"
#include "view/table_drawing.h"
#include "view/theme.h"
#include "view/tile_blit.h"
#include "view/view_state.h"

namespace {

constexpr std::u16string_view kBuiltInTheme = u"Zanquil";
constexpr std::u16string_view kCaption = u"Zanquil";
// Every picture the table needs from a theme; a plug-in without one of them
// is not used.
constexpr uint32_t kRequiredPictures[] = {1, 111, 147, 105, 107, 114, 115, 116, 117, 121, 122, 123, 125, 126, 148, 150};

void ShowViewMessage(uint32_t number, uint32_t icon, std::u16string_view path = {}) {
  char16_t format[kUiTextCap], text[kUiTextCap + 260];
  LoadUiString(number, format);
  if (path.empty())
    TextCopy(text, TextView(format));
  else
    FormatText(text, TextView(format), path);
  ShowSystemMessageBox(View.MainWindow, TextView(text), kCaption, icon);
}

bool HasEveryPicture(const ResourceModule* module) {
  ResourceData data;
  for (uint32_t id : kRequiredPictures)
    if (!FindModuleResource(module, ResPng, id, &data)) return false;
  return true;
}

// Loads and checks the plug-in; null (message 1041 shown) when it cannot be used.
ResourceModule* LoadPlugin(const char16_t* path) {
  ResourceModule* module = LoadDeviceResourceModule(TextView(path));
  // A plug-in cut short lacks texts or colours that its directory names.
  if (module && (!IsModuleWhole(module) || !HasEveryPicture(module))) {
    FreeResourceModule(module);
    module = nullptr;
  }
  if (!module) ShowViewMessage(1041, SystemMessageIconStop, TextView(path));
  return module;
}

void LoadWaveModule() {
  char16_t path[kDevicePathMax];
  FormatText(path, u"%s\\ZQWAVE.DLL", TextView(AppPath));
  View.WaveModule = FileExists(TextView(path)) ? LoadDeviceResourceModule(TextView(path)) : nullptr;
}

void FreeWaveModule() {
  if (!View.WaveModule) return;
  StopSound();  // nothing may play from a module that is freed
  FreeResourceModule(View.WaveModule);
  View.WaveModule = nullptr;
}

void FreePlugin() {
  if (!View.PluginModule) return;
  StopSound();
  FreeResourceModule(View.PluginModule);
  View.PluginModule = nullptr;
}

// Sound module and colours for the theme now in use.
void SetUpSoundAndColours(int afterSwitch) {
  View.ThemeUsesSoundModule = 0;
  if (View.PluginModule) {
    char16_t flag[4] = {};
    LoadModuleString(View.PluginModule, 116, flag, 4);
    if (TextView(flag) == u"1") {
      LoadWaveModule();
      View.ThemeUsesSoundModule = 1;
    }
    LoadThemeColours(1, afterSwitch);
    SetMenuItemEnabled(CmdSound, 1);
    return;
  }
  LoadWaveModule();
  if (!View.WaveModule) {
    SetMenuItemChecked(CmdSound, 0);
    SetMenuItemEnabled(CmdSound, 0);
  } else {
    SetMenuItemEnabled(CmdSound, 1);
  }
  LoadThemeColours(0, afterSwitch);
}

int LoadPicture(int slot, uint32_t id) { return LoadSlotBitmap(View.ThemeModule, slot, id); }

int LoadStripsAndButtons() {
  static constexpr int kSlots[] = {8, 9, 10, 11, 50, 51, 49};
  static constexpr uint32_t kPictures[] = {115, 116, 122, 123, 117, 121, 150};
  for (int i = 0; i < 7; ++i)
    if (!LoadPicture(kSlots[i], kPictures[i])) return 0;
  return 1;
}

int LoadTileSheet() {
  const uint32_t picture = TileSheetPicture(View.TileSetInUse);
  return picture ? LoadPicture(TileSheet, picture) : 1;
}

}  // namespace

int LoadThemeSurfaces() {
  if (!LoadTileSheet() || !LoadPicture(DialogArt, 114)) return 0;
  if (!CreateBackgroundBuffers(View.ThemeModule) || !CreateDiscardPanel()) return 0;
  DrawSeatPlates(0);
  if (!DcSlots[SeatPlatesSlot].Bitmap || !DcSlots[SeatColumn].Bitmap) return 0;
  if (!LoadPicture(WindDiscsSlot, 126) || !CreateTileMask() || !LoadStripsAndButtons()) return 0;
  if (!CreateWorkSurface()) return 0;
  return CreateBackBuffer(View.Layout.ClientWidth, View.Layout.ClientHeight);
}

int InitResources() {
  ResetViewState();
  View.MainWindow = static_cast<WindowHandle>(GetMainWindowHandle());
  // The platform reports the device's own system (version 3 or more), so the
  // version check has nothing to say here.
  if (DisplayColourCount() < 256.0) {
    ShowViewMessage(1003, SystemMessageIconExclamation);
    return 0;
  }
  FreePlugin();
  View.ThemeModule = ProgramResources();
  if (TextView(Settings.LastTheme) != kBuiltInTheme) {
    char16_t path[kDevicePathMax];
    ThemePluginFileName(CurrentResDll, path, kDevicePathMax);
    if (CurrentResDll <= 0 || !FileExists(TextView(path))) {
      TextCopy(Settings.LastTheme, kBuiltInTheme);
      CurrentResDll = 0;
    } else {
      View.PluginModule = LoadPlugin(path);
      if (!View.PluginModule) {
        // A plug-in that cannot be used leaves the built-in theme in force.
        TextCopy(Settings.LastTheme, kBuiltInTheme);
        CurrentResDll = 0;
      } else {
        View.ThemeModule = View.PluginModule;
      }
    }
  }
  SetUpSoundAndColours(0);
  ComputeLayout();
  View.TileSetInUse = std::clamp(View.TileSetInUse, 0, 2);

  if (!CreateSlotContexts(0)) return 0;
  Palettes.ThemePalette = LoadThemePalette(View.ThemeModule);
  if (!Palettes.ThemePalette) return 0;
  if (!LoadTileSheet() || !LoadPicture(DialogArt, 114)) return 0;
  char16_t caption[kUiTextCap];
  ShowSplash(u"1.00 / -", TextView(LoadUiString(2005, caption)), Settings.ShowSplashScreen ? 2 : 1);
  if (!CreateBackgroundBuffers(View.ThemeModule) || !LoadPicture(WindDiscsSlot, 126) || !CreateDiscardPanel())
    return 0;
  DrawSeatPlates(0);
  if (!DcSlots[SeatPlatesSlot].Bitmap || !DcSlots[SeatColumn].Bitmap) return 0;
  if (!CreateTileMask() || !LoadStripsAndButtons()) return 0;
  for (int p = 0; p < 4; ++p) TextCopy(PlayerRecords[p].SeatWind, SeatWindKeys[p]);
  if (!CreateWorkSurface() || !CreateActionButtons() || !CreateCompassBuffer(0)) return 0;
  if (!CreateBackBuffer(View.Layout.ClientWidth, View.Layout.ClientHeight)) return 0;
  if (!CreateTileLists()) return 0;
  ShufflePixels();
  if (!BuildDissolveMasks()) return 0;
  ComposeBackBuffer(BoardLayer);
  if (Game.NoGameInProgress == 0) DrawStatusLine(1);
  while (GetPopupMode() == 2 && !Game.StopRequested) PumpOneMessage();
  return 1;
}

int SwitchTheme() {
  // The new plug-in is loaded and checked before anything of the current
  // theme is freed: when it cannot be used the old theme stays.
  ResourceModule* plugin = nullptr;
  if (CurrentResDll > 0) {
    char16_t path[kDevicePathMax];
    ThemePluginFileName(CurrentResDll, path, kDevicePathMax);
    plugin = LoadPlugin(path);
    if (!plugin) return 1;
  }
  HideCompassWindow();
  DestroyCompassWindow();
  RestoreSlotPalettes(1);
  DeleteSlotBitmaps(1);
  DeleteSlotContexts(1);
  DeletePalette(Palettes.ThemePalette);
  Palettes.ThemePalette = nullptr;
  FreeWaveModule();
  FreePlugin();
  View.PluginModule = plugin;
  View.ThemeModule = plugin ? plugin : ProgramResources();
  View.CompassPictureLoaded = 0;
  SetUpSoundAndColours(1);

  if (!CreateSlotContexts(1)) return 0;
  Palettes.ThemePalette = LoadThemePalette(View.ThemeModule);
  if (!Palettes.ThemePalette || !LoadThemeSurfaces()) return 0;
  if (Game.NoGameInProgress == 0) {
    RedrawTableTiles();
    RestoreTableLayout(0);
  } else if (!CreateCompassBuffer(0)) {
    return 0;
  }
  ComposeBackBuffer(BoardLayer);
  if (Game.NoGameInProgress == 0) {
    DrawStatusLine(1);
    DrawTilesLeft();
    SetMenuItemEnabled(CmdCompass, 0);
  }
  RepaintActionButtons();
  RepaintTable(0);
  return 1;
}

void ReleaseViewResources() {
  DestroyCompassWindow();
  ReleaseAllSlots();
  DeletePalette(Palettes.ThemePalette);
  Palettes.ThemePalette = nullptr;
  FreeWaveModule();
  FreePlugin();
  View.ThemeModule = nullptr;
}

// --- storage's calls ---------------------------------------------------------------------

int GetTileSetInUse() { return View.TileSetInUse; }
void SetTileSetInUse(int tileSet) { View.TileSetInUse = std::clamp(tileSet, 0, 2); }
int GetLayoutVariant() { return View.LayoutVariant; }
void LoadSlotBitmap(int slot, int picture) {
  if (picture > 0) LoadSlotBitmap(View.ThemeModule, slot, static_cast<uint32_t>(picture));
}
void ResetDiscardPanelState() {
  View.DiscardPanelShown = 0;
  View.DiscardsOverOpponents = 0;
}
