// The save question at the end of a game (AskSaveCurrentGame,
// dialogs/message_box.h), in a file of its own: the points dialog asks it
// without needing the rest of the message box.
#include "dialogs/message_box.h"
#include "dialogs/seam_shell.h"
#include "engine/game_state.h"
#include "engine/ui_text.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/window.h"
#include "storage/seam_shell.h"
#include "storage/storage_state.h"

namespace {
constexpr uint32_t kSaveQuestionText = 385;
}  // namespace

int AskSaveCurrentGame() {
  if (Game.AutoPlay) return 1;
  char16_t format[kUiTextCap];
  char16_t text[500];
  LoadUiString(kSaveQuestionText, format);
  FormatText(text, TextView(format));
  const WindowHandle main = FindProgramMainWindow();
  const int answer = ShowSystemMessageBox(main, TextView(text), u"Zanquil",
                                          MbYesNoCancel | MbIconQuestion | MbSetForeground);
  if (answer == IDNO) return 1;
  if (answer != IDYES) return 0;
  if (Storage.CurrentGamePath[0] != 0) return 2;
  return SaveGameAs(Storage.CurrentGamePath, 0, main) ? 2 : 0;
}
