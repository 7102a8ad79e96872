// Storage's file notices through the system message box.
#include "storage/storage_messages.h"

#include "engine/ui_text.h"
#include "platform/format.h"
#include "platform/text.h"
#include "storage/seam_shell.h"

// Records the notice's number first, then loads the text with that number, formats it with the
// path and shows it, using the main window as owner when none is given.
int LastStorageMessage = 0;

void ShowStorageMessage(int textNumber, std::u16string_view path, uint32_t owner) {
  LastStorageMessage = textNumber;
  char16_t format[kUiTextCap];
  LoadUiString(static_cast<uint32_t>(textNumber), format);
  char16_t text[1024];
  FormatText(text, TextView(format), path);
  ShowSystemMessageBox(owner ? owner : GetMainWindowHandle(), TextView(text), u"Zanquil", SystemMessageIconStop);
}
