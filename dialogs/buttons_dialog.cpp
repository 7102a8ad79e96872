// The hardware-buttons dialog: four lists of the 18 game actions, read from
// and written to Settings.AppButtons.
#include "dialogs/buttons_dialog.h"

int ButtonActionItem(int32_t code) { return code >= 0 && code < kButtonActionCount ? code : 0; }
