// Localized text lookup: every user-visible text is a numbered string of the
// language module, loaded into a caller's buffer just before use.
#pragma once

#include <cstddef>
#include <cstdint>

struct ResourceModule;

// The loaded language module; set by the storage layer when it loads one
// (null before that, and then every lookup gives the empty string).
extern ResourceModule* LanguageModule;

constexpr int kUiTextCap = 256;
// The shared buffer most callers load a text into.
extern char16_t UiTextBuffer[kUiTextCap];

// Copies text `number` of the language module into the buffer, cut to
// capacity - 1 characters and terminated, and returns the buffer. A number the
// module lacks (or no module) leaves the empty string. A missing buffer or a
// capacity of 0 or less writes nothing.
char16_t* LoadUiString(uint32_t number, char16_t* buffer, int capacity);
template <size_t N>
inline char16_t* LoadUiString(uint32_t number, char16_t (&buffer)[N]) {
  return LoadUiString(number, buffer, static_cast<int>(N));
}
