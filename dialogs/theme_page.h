// The theme page of the preferences sheet: the built-in theme and the theme
// plug-ins found in the program folder, the picture of the chosen one, and
// its twelve event sounds, each the theme's own or a wave file. The choices
// live in ThemeTable until the sheet is confirmed.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/window.h"

enum ThemePageControl : int {
  ThemeCombo = 1409,
  ThemeAboutButton = 1428,
  ThemePicture = 1415,
  SoundList = 1410,
  SoundFileCombo = 1412,
  SoundBrowseButton = 1411,
};
constexpr int kThemePictureWidth = 133, kThemePictureHeight = 100;

// The plug-in number of a file name: the digits in front of ".dll"; -1
// when the name is not of the form the plug-in's number rebuilds
// ("zqplug07.dll" is 7; "zqplug123.dll" is not listed).
int PluginNumberOfFile(std::u16string_view fileName);

void BuildThemeTable(WindowHandle page);
void InitThemePage(WindowHandle page);
void LockThemePage(WindowHandle page);
void DrawThemePicture(WindowHandle page);
void ShowEventSoundFile(WindowHandle page, int list);
// Each time the page is shown: no sound row chosen, so no file choice.
void ResetSoundChoice(WindowHandle page);
int ThemePageCommand(WindowHandle page, int id, int code);
int ThemePageNotify(WindowHandle page, const void* header);
