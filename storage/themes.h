// Theme records: per theme (the built-in one or a plug-in) its plug-in number
// and the twelve wave files that may replace its event sounds, kept under
// "Software\Vostrel\Zanquil\1.0\Themes" with one subkey per theme name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kThemeNameCap = 20;      // 19 characters
constexpr size_t kThemePathCap = 260;
constexpr int kThemeSoundCount = 12;

// The event names in order; also the registry value names.
extern const char16_t* const ThemeSoundEvents[kThemeSoundCount];

struct ThemeRecord {
  char16_t Name[kThemeNameCap] = {};          // "Zanquil" for the built-in theme
  int32_t ResDll = 0;                         // plug-in number; 0 built in
  char16_t PluginPath[kThemePathCap] = {};    // empty for the built-in theme
  char16_t SoundPaths[kThemeSoundCount][kThemePathCap] = {};  // empty: the theme's own
};

// The theme entries while the preferences are open (entry 0 the built-in
// theme); built by the theme page.
extern std::vector<ThemeRecord> ThemeTable;
// The current theme's sound paths and plug-in number, for the whole run.
extern char16_t ThemeSoundPaths[kThemeSoundCount][kThemePathCap];
extern int32_t CurrentResDll;

// The registry key name of a theme: the name with every character that
// cannot stand in a key or path name ("\", "/", ":", "*", "?", '"', "<",
// ">", "|", control characters) replaced by "_", cut to 19 characters; an
// empty name becomes "_".
void ThemeKeyName(const char16_t* name, char16_t* key, size_t cap);
// True when the name is its own key name (what LastTheme must be).
bool IsPlainThemeName(const char16_t* name);

// Fills ResDll and SoundPaths of entries 0 .. count - 1 from the registry.
void LoadThemes(int count);
// Rewrites the whole "Themes" key from entries 0 .. count - 1, then writes
// Settings.LastTheme.
void SaveThemes(int count);
// Writes Settings.LastTheme alone.
void SaveLastTheme();
