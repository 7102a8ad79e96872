// The language dialog (template 216 of the language module): lists the
// language modules found in the program folder by their language names and
// stores the chosen language's code in Settings.LastLang. The new language
// is loaded at the program's next start, which the dialog says (text 3011)
// when the code changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

enum LanguageControl : int {
  LanguageList = 1436,
  LanguageHeading = 1443,  // bold, in the highlight colour
};
constexpr int kLanguageTemplate = 216;
constexpr int kKnownLanguageCount = 11;

// A language the game knows: the code in a module's file name, the code
// stored in Settings.LastLang and the text that names it.
struct KnownLanguage {
  std::u16string_view FileCode;
  std::u16string_view StoredCode;
  uint32_t NameText;
};
extern const KnownLanguage KnownLanguages[kKnownLanguageCount];

// The index in KnownLanguages of a code (without regard to case), -1 none.
int FindKnownLanguage(std::u16string_view code);
// The language's name for a code (3000 for an unknown one), in UiTextBuffer.
const char16_t* LanguageName(std::u16string_view code);

// One entry of the list: the language's name and its index in KnownLanguages.
struct LanguageChoice {
  std::u16string Name;
  int Language = 0;
};
// The languages whose module "zqlangce<code>*.dll" is in the program folder
// (files only; each language once, in the order the folder lists them).
// A name the module lacks shows the stored code instead.
std::vector<LanguageChoice> FindInstalledLanguages();
// The index of the entry of Settings.LastLang (an empty code becomes
// "eng" first), -1 when it is not listed.
int FindCurrentLanguageChoice(const std::vector<LanguageChoice>& choices);
// Stores the entry's code in Settings.LastLang; nothing for a bad entry.
void ApplyLanguageChoice(const std::vector<LanguageChoice>& choices, int entry);

// --- the dialog ---------------------------------------------------------------------------
void ShowLanguageDialog();
// The two halves of ShowLanguageDialog around its message loop: the dialog
// made over the main window with the OK and Cancel bar, and the bar and the
// window in front given back, with text 3011 when Settings.LastLang is no
// longer languageBefore.
WindowHandle OpenLanguageDialog();
void CloseLanguageDialog(WindowHandle before, std::u16string_view languageBefore);
intptr_t LanguageDlgProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
