// View start-up and the themes: the layout constants, the theme colour texts
// and their parser, the theme plug-in's file name, the start-up of the whole
// view and the theme switch at run time.
//
// A theme is a resource module: the program's own resources (the built-in
// theme "Zanquil") or a plug-in "ZQPLUGnn.DLL" from the program folder. Its
// strings 2-6 and 11-20 are the fifteen colours (RRRGGGBBB), string 9 and
// 116 switches, and its "PNG" resources the table art.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/surface.h"

// Sets the layout constants (View.Layout) from the client size and the rules.
void ComputeLayout();
// The colour of a RRRGGGBBB text: each group of three characters read as a
// decimal number (its leading digits), reduced to 8 bits; red | green << 8 |
// blue << 16. The text is read from a zero-filled buffer, so a short text
// gives 0 for the missing groups.
ColourRef ParseColour(std::u16string_view text);
// Fills the fifteen colour texts: from the plug-in (defaults for missing
// strings) or the defaults; `afterSwitch` takes the defaults of a theme
// switch and leaves colour 6 as it was.
void LoadThemeColours(int fromPlugin, int afterSwitch);
// "%s\ZQPLUG0%i.DLL" below 10, else "%s\ZQPLUG%i.DLL", with AppPath.
void ThemePluginFileName(int number, char16_t* path, size_t cap);

// The whole start-up of the view (after the main window exists): 1 when the
// table can be shown, 0 when the program must end.
int InitResources();
// Rebuilds the view for CurrentResDll (already set by the preferences): 1,
// or 0 when a surface cannot be rebuilt. A plug-in that cannot be loaded
// keeps the old theme (message 1041) and gives 1.
int SwitchTheme();
// Releases the theme and sound modules and every surface (program end).
void ReleaseViewResources();

// The tile picture (PNG 1, 111, 147) of a tile set; 0 for another value.
uint32_t TileSheetPicture(int tileSet);
// Loads every picture of the theme into its slot, in start-up order, from
// the tile sheet to the back buffer (the compass and the buttons aside).
int LoadThemeSurfaces();
