// Recording fake of the claim dialog call of engine/seam_dialogs.h.
#include "engine/game_state.h"
#include "engine/seam_dialogs.h"
#include "platform/text.h"
#include "tests/fakes/fake_log.h"

// The claim dialog answers with the scripted choice: QueueFakeResult
// ("ShowClaimDialog", k) picks answer k of SetFakeClaimDialogAnswers (-1 or
// none queued: closed without a choice).
void ShowClaimDialog(int mode) {
  RecordFakeCall("ShowClaimDialog", FakeArgs(mode));
  const int64_t k = NextFakeResult("ShowClaimDialog", -1);
  std::u16string_view answer = FakeClaimDialogAnswer(static_cast<int>(k));
  TextCopy(Game.ClaimDialogChoice, answer);
}
