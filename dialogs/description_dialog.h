// The description dialog (template 176 of the program): a read-only,
// scrollable description of the program itself or of a theme plug-in. The
// program's texts come from the language module; a plug-in's from its own
// string table, in the language the language module names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/window.h"

struct ResourceModule;

constexpr int kDescriptionTemplate = 176;
constexpr int kDescriptionText = 1006;
constexpr size_t kDescriptionCap = 6000;
constexpr size_t kDescriptionPieceCap = 4000;
constexpr size_t kDescriptionNameCap = 60;

struct DescriptionText {
  std::u16string Name;
  std::u16string Text;
};
// The program's description (texts 2037, 2039, 2033 joined by blank lines,
// named "Zanquil").
DescriptionText ProgramDescription();
// A plug-in's description from its module (null: "???" and "Description
// not available"): its string 1 as the name; for the language module's code
// (text 100) "FIN" its strings 100, 113, 110, for "ENU" 101, 114, 111, for
// "SWE" 102, 115, 112, joined by blank lines; only the separators for any
// other code.
DescriptionText PluginDescription(const ResourceModule* plugin);
// The description of ThemeTable entry `entry` (0: the program); a plug-in is
// loaded for it and freed again.
DescriptionText DescribeEntry(int entry);

void ShowDescriptionDialog(WindowHandle parent, int entry);
// The dialog made over its parent with the OK bar, as ShowDescriptionDialog
// makes it before its message loop (0 when the template is missing).
WindowHandle OpenDescriptionDialog(WindowHandle parent, int entry);
intptr_t DescriptionDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
