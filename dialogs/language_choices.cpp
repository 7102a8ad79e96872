// The languages of the language dialog: the modules installed in the
// program folder, found by file name, and the codes they stand for.
#include "dialogs/language_dialog.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/text.h"
#include "storage/settings.h"

namespace {
// Ties the three-letter language codes to module file names, to display names and to the code kept
// in Settings.LastLang. FindInstalledLanguages builds the list of choices, and the other functions
// translate between a position in it and the stored setting.
constexpr std::u16string_view kModulePrefix = u"zqlangce";
constexpr int kLanguageNameCap = 512;
}  // namespace

// A language is known elsewhere by its index here, and entry 0 is the name LanguageName falls back
// on for an unknown code.
const KnownLanguage KnownLanguages[kKnownLanguageCount] = {
    {u"eng", u"ENG", 3000}, {u"fin", u"FIN", 3001}, {u"swe", u"SWE", 3002}, {u"ger", u"GER", 3003},
    {u"spa", u"SPA", 3004}, {u"dut", u"DUT", 3005}, {u"nor", u"NOR", 3006}, {u"dan", u"DAN", 3007},
    {u"fre", u"FRE", 3008}, {u"ita", u"ITA", 3009}, {u"rus", u"RUS", 3010},
};

int FindKnownLanguage(std::u16string_view code) {
  for (int i = 0; i < kKnownLanguageCount; ++i) {
    if (TextEqualNoCase(code, KnownLanguages[i].FileCode)) return i;
  }
  return -1;
}

const char16_t* LanguageName(std::u16string_view code) {
  int i = FindKnownLanguage(code);
  // The name lies in the shared UiTextBuffer, so the next text loaded there replaces it.
  return LoadUiString(KnownLanguages[i < 0 ? 0 : i].NameText, UiTextBuffer);
}

std::vector<LanguageChoice> FindInstalledLanguages() {
  std::vector<LanguageChoice> choices;
  FileSearch search;
  FoundFile found;
  const std::u16string pattern = std::u16string(TextView(AppPath)) + u"\\zqlangce*.dll";
  for (bool more = FindFirstDeviceFile(pattern, &search, &found); more; more = FindNextDeviceFile(&search, &found)) {
    std::u16string_view name = TextView(found.Name);
    // Keeps the code's three characters within the name. "zqlangce.dll" is long enough to pass,
    // but its ".dl" is no known code and is skipped below.
    if (found.IsFolder || name.size() < kModulePrefix.size() + 3) continue;
    int language = FindKnownLanguage(name.substr(kModulePrefix.size(), 3));
    if (language < 0) continue;
    bool listed = false;
    // Two files with the same code after the prefix, such as zqlangceeng.dll and zqlangceeng2.dll,
    // give one entry.
    for (const LanguageChoice& c : choices) listed = listed || c.Language == language;
    if (listed) continue;
    char16_t text[kLanguageNameCap];
    LoadUiString(KnownLanguages[language].NameText, text);
    LanguageChoice choice;
    choice.Name = text[0] ? std::u16string(TextView(text)) : std::u16string(KnownLanguages[language].StoredCode);
    choice.Language = language;
    choices.push_back(choice);
  }
  return choices;
}

int FindCurrentLanguageChoice(const std::vector<LanguageChoice>& choices) {
  // Looking up the choice also fills an empty setting with "eng".
  if (Settings.LastLang[0] == 0) TextCopy(Settings.LastLang, u"eng");
  int language = FindKnownLanguage(TextView(Settings.LastLang));
  for (size_t i = 0; i < choices.size(); ++i) {
    if (choices[i].Language == language) return static_cast<int>(i);
  }
  return -1;
}

void ApplyLanguageChoice(const std::vector<LanguageChoice>& choices, int entry) {
  // An entry of -1, no selection, leaves the setting as it was.
  if (entry < 0 || static_cast<size_t>(entry) >= choices.size()) return;
  int language = choices[static_cast<size_t>(entry)].Language;
  if (language < 0 || language >= kKnownLanguageCount) return;
  TextCopy(Settings.LastLang, KnownLanguages[language].StoredCode);
}
