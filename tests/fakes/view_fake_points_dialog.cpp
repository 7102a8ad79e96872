// Recording fake of the points dialog's query of view/seam_shell.h.
#include "tests/fakes/fake_log.h"
#include "view/seam_shell.h"

int IsPointsDialogOpen() { return static_cast<int>(NextFakeResult("IsPointsDialogOpen", 0)); }
