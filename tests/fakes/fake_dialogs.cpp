// Recording fake of engine/seam_dialogs.h.
#include "engine/seam_dialogs.h"
#include "engine/game_state.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"

int ShowMessageBox(std::u16string_view text, std::u16string_view caption, int mode) {
  RecordFakeCall("ShowMessageBox", FakeArgs(text, caption, mode));
  bool ran = false;
  int hooked = RunFakeMessageBoxHook(text, caption, mode, &ran);
  return static_cast<int>(NextFakeResult("ShowMessageBox", ran ? hooked : 0));
}

void ShowPointsDialog(int mode) { RecordFakeCall("ShowPointsDialog", FakeArgs(mode)); }

// The claim dialog answers with the scripted choice: QueueFakeResult
// ("ShowClaimDialog", k) picks answer k of SetFakeClaimDialogAnswers (-1 or
// none queued: closed without a choice).
void ShowClaimDialog(int mode) {
  RecordFakeCall("ShowClaimDialog", FakeArgs(mode));
  const int64_t k = NextFakeResult("ShowClaimDialog", -1);
  std::u16string_view answer = FakeClaimDialogAnswer(static_cast<int>(k));
  TextCopy(Game.ClaimDialogChoice, answer);
}
void SetEndOfHandPrompt(int on) { RecordFakeCall("SetEndOfHandPrompt", FakeArgs(on)); }
