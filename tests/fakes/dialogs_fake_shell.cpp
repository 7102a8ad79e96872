// Recording fake of dialogs/seam_shell.h. SaveGameAs answers with the
// queued result (default 0, cancelled); an answer of 1 into an empty buffer
// stores "\My Documents\Saved.zq".
#include "dialogs/seam_shell.h"
#include "platform/text.h"
#include "storage/storage_state.h"
#include "tests/fakes/fake_log.h"

void StopWhatsThisTimer() { RecordFakeCall("StopWhatsThisTimer", FakeArgs()); }
void CloseInfoTip() { RecordFakeCall("CloseInfoTip", FakeArgs()); }
void SetHelpTopic(std::u16string_view topic) { RecordFakeCall("SetHelpTopic", FakeArgs(topic)); }
void ShowHelpTopic() { RecordFakeCall("ShowHelpTopic", FakeArgs()); }

// The dialog tests have no menu bars.
void HoldMenuBarsForBox(int) {}

int SaveGameAs(char16_t* path, int proposeFromCurrent, WindowHandle owner) {
  RecordFakeCall("SaveGameAs", FakeArgs(proposeFromCurrent, owner));
  const int result = static_cast<int>(NextFakeResult("SaveGameAs", 0));
  if (result == 1 && path && path[0] == 0) TextCopy(path, kGamePathCap, u"\\My Documents\\Saved.zq");
  return result;
}
