// The texts of the description dialog: the program's own, and a theme
// plug-in's in the language the language module names.
#include "dialogs/description_dialog.h"
#include "engine/ui_text.h"
#include "platform/device_module.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "storage/themes.h"

namespace {

constexpr std::u16string_view kSeparator = u"\r\n\r\n";

// A piece fetched into its 4000-character buffer.
std::u16string Piece(const ResourceModule* module, uint32_t number) {
  char16_t text[kDescriptionPieceCap];
  LoadModuleString(module, number, text, static_cast<int>(kDescriptionPieceCap));
  return std::u16string(TextView(text));
}

// Three pieces joined by blank lines, cut to the 6000-character text.
std::u16string Join(const ResourceModule* module, const uint32_t (&numbers)[3]) {
  std::u16string text = Piece(module, numbers[0]);
  for (int i = 1; i < 3; ++i) {
    text += kSeparator;
    text += Piece(module, numbers[i]);
  }
  if (text.size() > kDescriptionCap - 1) text.resize(kDescriptionCap - 1);
  return text;
}

}  // namespace

DescriptionText ProgramDescription() {
  DescriptionText d;
  d.Name = u"Zanquil";
  d.Text = Join(LanguageModule, {2037, 2039, 2033});
  return d;
}

DescriptionText PluginDescription(const ResourceModule* plugin) {
  DescriptionText d;
  if (!plugin) {
    d.Name = u"???";
    d.Text = u"Description not available";
    return d;
  }
  char16_t name[kDescriptionNameCap];
  LoadModuleString(plugin, 1, name, static_cast<int>(kDescriptionNameCap));
  d.Name = TextView(name);
  char16_t code[kUiTextCap];
  LoadUiString(100, code);
  static constexpr struct {
    std::u16string_view Code;
    uint32_t Numbers[3];
  } kLanguages[] = {{u"FIN", {100, 113, 110}},
                    {u"ENU", {101, 114, 111}},
                    {u"ENG", {101, 114, 111}},  // this game's English module names itself ENG
                    {u"SWE", {102, 115, 112}}};
  d.Text = std::u16string(kSeparator) + std::u16string(kSeparator);
  for (const auto& l : kLanguages) {
    if (TextEqualNoCase(TextView(code), l.Code)) d.Text = Join(plugin, l.Numbers);
  }
  return d;
}

DescriptionText DescribeEntry(int entry) {
  if (entry <= 0) return ProgramDescription();
  if (static_cast<size_t>(entry) >= ThemeTable.size()) return PluginDescription(nullptr);
  ResourceModulePtr plugin(LoadDeviceResourceModule(TextView(ThemeTable[static_cast<size_t>(entry)].PluginPath)));
  return PluginDescription(plugin.get());
}
