// Event sounds.
#include "shell/event_sounds.h"

#include <array>
#include <string>

#include "engine/seam_shell.h"
#include "platform/device_files.h"
#include "platform/resource_module.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/shell_state.h"
#include "storage/settings.h"
#include "storage/themes.h"
#include "view/view_state.h"

namespace {

// The ids of the theme's twelve sounds, by list row; the theme's path
// buffers follow the event names of ThemeSoundEvents.
struct SoundRow {
  int Id;
  int Row;
};
// This order is that of the list rows only; ThemeSlotOf finds the path buffers by name.
constexpr std::array<SoundRow, kThemeSoundCount> kSoundRows = {{
    {SoundPair, 0}, {SoundChow, 1}, {SoundPung, 2}, {SoundKong, 3}, {SoundReady, 4}, {SoundOut, 5},
    {SoundFlowerSeason, 6}, {SoundTileClick, 7}, {SoundUndo, 8}, {SoundDraw, 9}, {SoundFaultyClaim, 10},
    {SoundFaultyOut, 11},
}};
// The registry value name of each id, as ThemeSoundEvents lists them.
struct SoundName {
  int Id;
  std::u16string_view Name;
};
constexpr std::array<SoundName, kThemeSoundCount> kSoundNames = {{
    {SoundTileClick, u"TileClick"}, {SoundChow, u"Chow"}, {SoundPung, u"Pung"}, {SoundKong, u"Kong"},
    {SoundOut, u"Out"}, {SoundDraw, u"Draw"}, {SoundReady, u"Ready"}, {SoundPair, u"Pair"},
    {SoundUndo, u"Undo"}, {SoundFaultyClaim, u"FaultyClaim"}, {SoundFaultyOut, u"FaultyOut"},
    {SoundFlowerSeason, u"FlowerSeason"},
}};

// Goes from id to name, then to the name's place in ThemeSoundEvents, so kSoundNames may be in any
// order but its spelling must match. Returns -1 when either lookup fails.
int ThemeSlotOf(int id) {
  for (const SoundName& n : kSoundNames) {
    if (n.Id != id) continue;
    for (int k = 0; k < kThemeSoundCount; ++k)
      if (TextEqual(TextView(ThemeSoundEvents[k]), n.Name)) return k;
  }
  return -1;
}

}  // namespace

std::u16string_view ThemeSoundPath(int id) {
  const int slot = ThemeSlotOf(id);
  if (slot < 0) return u"";
  // Also empty for a known sound whose theme sets no file; PlayEventSound treats both cases alike.
  return TextView(ThemeSoundPaths[slot]);
}

int SoundIdForRow(int row) {
  for (const SoundRow& r : kSoundRows)
    if (r.Row == row) return r.Id;
  return -1;
}

bool SoundSourceAvailable() { return CurrentResDll != 0 || View.WaveModule != nullptr; }

void StopSounds() {
  if (SoundSourceAvailable()) StopSound();
}

int PlayEventSound(int soundId, int loop, int wait) {
  if (!IsMenuItemChecked(CmdSound)) return 0;
  // wait takes precedence over loop: with both set the sound plays once, synchronously.
  const SoundMode mode = wait ? SoundSync : (loop ? SoundLoop : SoundAsync);
  std::u16string_view path = ThemeSoundPath(soundId);
  // A file that is set decides the result: if it fails to play, the resource is not tried instead.
  if (!path.empty()) return PlayWaveFile(path, mode) ? 1 : 0;
  // The plug-in is used only when there is no sound module. A wave missing from the chosen module
  // is not looked for in the other, and the call returns 0.
  const ResourceModule* module = View.WaveModule ? View.WaveModule : View.PluginModule;
  ResourceData wave;
  if (!module || !FindModuleResource(module, ResWave, static_cast<uint32_t>(soundId), &wave)) return 0;
  return PlayWaveMemory(wave.Data, wave.Size, mode) ? 1 : 0;
}
