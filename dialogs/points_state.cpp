// The points dialog's module state.
#include "dialogs/points_state.h"

PointsDialogState Points;
