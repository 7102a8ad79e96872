// Dialog templates: the resource form of a dialog (caption, place and size in
// dialog units, font, style, and its controls with class, id, text, rectangle
// and style), the reader that turns resource bytes into a DialogTemplate, and
// the writer the resource compiler uses.
//
// Resource form (ResDialog, little-endian; text = uint16 length + UTF-16LE):
//   uint16 version (1)
//   uint32 style, uint32 extended style
//   int16 x, y, width, height          dialog units
//   uint16 font point size (0: the default 8), text font face
//   text caption
//   uint16 control count, then per control:
//     uint32 style, uint32 extended style, int16 x, y, width, height,
//     int32 id, text class, text caption
//
// The reader checks every count and length against the data. What it loads is
// always usable: sizes are clamped to 0 and above, controls are kept even when
// they lie outside the dialog (they are clipped when drawn), and a control
// whose id repeats an earlier one keeps it (id lookup finds the first). A
// class that is not registered when the dialog is made (neither the
// platform's nor one of the program's) becomes a plain static then, showing
// its text (platform/dialog.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ResourceModule;

constexpr uint32_t kDialogTemplateVersion = 1;
constexpr size_t kMaxDialogControls = 256;

// Class names of the controls (compared without regard to case).
inline constexpr std::u16string_view kButtonClass = u"Button";
inline constexpr std::u16string_view kStaticClass = u"Static";
inline constexpr std::u16string_view kEditClass = u"Edit";
inline constexpr std::u16string_view kComboBoxClass = u"ComboBox";
inline constexpr std::u16string_view kListBoxClass = u"ListBox";
inline constexpr std::u16string_view kScrollBarClass = u"ScrollBar";
inline constexpr std::u16string_view kListViewClass = u"ListView";
inline constexpr std::u16string_view kUpDownClass = u"UpDown";
inline constexpr std::u16string_view kDialogClass = u"Dialog";

struct DialogControlTemplate {
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;  // dialog units
  int Id = 0;
  std::u16string ClassName;
  std::u16string Text;
};

struct DialogTemplate {
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;  // dialog units
  int FontPoints = 8;
  std::u16string FontFace = u"Tahoma";
  std::u16string Caption;
  std::vector<DialogControlTemplate> Controls;
  uint32_t Id = 0;  // the resource id it was loaded from (0: built in code)
};

// Parses the resource form; false (and *out untouched) when the data is not a
// whole template of this version.
bool ReadDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out);
// Template `id` of a module; false when it is missing or unreadable.
bool LoadDialogTemplate(const ResourceModule* module, uint32_t id, DialogTemplate* out);
std::vector<uint8_t> BuildDialogTemplateData(const DialogTemplate& dialog);

// True for the class names the platform implements (kButtonClass ...).
bool IsKnownControlClass(std::u16string_view className);

// --- style names ---------------------------------------------------------------
// The words a resource script may use for style bits, for the compiler and
// for tests. A name is looked up for its class (an empty class: the
// dialog's own styles and the window bits every class shares).
struct StyleName {
  std::u16string_view ClassName;  // empty: any class
  std::string_view Name;
  uint32_t Bits;
};
bool FindStyleName(std::u16string_view className, std::string_view name, uint32_t* bits);
