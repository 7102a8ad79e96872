// Localized text lookup from the language module.
#include "engine/ui_text.h"

#include "platform/resource_module.h"

// Fetches numbered texts from the language module, ending the buffer before the load so a failed
// lookup can read as empty.
ResourceModule* LanguageModule = nullptr;
char16_t UiTextBuffer[kUiTextCap] = {};

char16_t* LoadUiString(uint32_t number, char16_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return buffer;
  buffer[0] = 0;
  LoadModuleString(LanguageModule, number, buffer, capacity);
  return buffer;
}
