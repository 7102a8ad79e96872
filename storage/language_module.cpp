// Loading the language module with its fallback to English and the message
// that ends start-up when not even the English module loads.
#include "storage/language_module.h"

#include <string>

#include "engine/ui_text.h"
#include "platform/device_module.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"

namespace {

constexpr char16_t kLoadFailedText[] =
    u"Error loading the language module %s.\nPlease check that you have installed the file correctly.";

bool TryLoad(const char16_t* code) {
  char16_t name[64];
  LanguageModuleFileName(code, name, 64);
  std::u16string path = std::u16string(TextView(AppPath)) + u"\\" + std::u16string(TextView(name));
  ResourceModule* module = LoadDeviceResourceModule(path);
  if (!module) return false;
  // A module cut short would show empty texts and open no dialog: it counts
  // as one that cannot be loaded.
  if (!IsModuleWhole(module)) {
    FreeResourceModule(module);
    return false;
  }
  LanguageModule = module;
  return true;
}

void ShowLoadFailed(const char16_t* code) {
  char16_t name[64];
  LanguageModuleFileName(code, name, 64);
  char16_t text[256];
  FormatText(text, kLoadFailedText, static_cast<const char16_t*>(name));
  ShowSystemMessageBox(0, TextView(text), u"Zanquil", SystemMessageIconStop);
}

}  // namespace

void LanguageModuleFileName(const char16_t* code, char16_t* name, size_t cap) {
  FormatText(name, cap, u"zqlangce%s.dll", code);
}

int LoadLanguageModule(char16_t* lastLang, size_t lastLangCap) {
  if (TryLoad(lastLang)) return 1;
  if (!TextEqualNoCase(TextView(lastLang), u"ENG")) TextCopy(lastLang, lastLangCap, u"ENG");
  if (TryLoad(lastLang)) return 1;
  ShowLoadFailed(lastLang);
  return 0;
}

int LoadDefaultLanguageModule() {
  if (TryLoad(u"ENG")) return 1;
  ShowLoadFailed(u"ENG");
  return 0;
}

void FreeLanguageModule() {
  FreeResourceModule(LanguageModule);
  LanguageModule = nullptr;
}
