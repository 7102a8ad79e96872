// Event sounds: each game event's wave from the current theme's file when
// one is set, else from the sound module's or the theme plug-in's WAVE
// resource, only while Sound is checked. PlayEventSound is declared by the
// engine's shell seam.
#pragma once

#include <string_view>

// The current theme's wave-file path for a sound id ("" for 113, 115 and any
// id without a theme sound).
std::u16string_view ThemeSoundPath(int id);
// The sound id of row 0-11 of the preferences' sound list; -1 otherwise.
int SoundIdForRow(int row);
// Stops a playing sound when a sound source is in use.
void StopSounds();
// A theme plug-in or the sound module can supply sounds.
bool SoundSourceAvailable();
