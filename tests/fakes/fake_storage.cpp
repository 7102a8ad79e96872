// Recording fake of engine/seam_storage.h.
#include "engine/seam_storage.h"
#include "tests/fakes/fake_log.h"

void ClearHandRecord() { RecordFakeCall("ClearHandRecord", FakeArgs()); }
void ResetSessionHandCounters() { RecordFakeCall("ResetSessionHandCounters", FakeArgs()); }
