// Plain stand-ins for the functions of parts that are not built yet: the
// splash screen, About box, information popup and hold bubbles of the table
// view, the preferences sheet, and the dialogs (a message box that closes with its default answer,
// a claim dialog that passes, a points dialog that continues). The README
// lists them as not built yet; the code that builds a function deletes its
// stand-in here.
#include "shell/stand_ins.h"

#include "view/seam_shell.h"
#include "view/table_drawing.h"

#include <string>

#include "engine/game_state.h"
#include "engine/game_step.h"
#include "engine/seam_dialogs.h"
#include "engine/seam_shell.h"
#include "engine/seam_view.h"
#include "engine/settings_record.h"
#include "engine/tile_lists.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/format.h"
#include "platform/text.h"
#include "shell/event_sounds.h"
#include "shell/game_commands.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "storage/game_files.h"
#include "storage/saved_game.h"
#include "storage/seam_dialogs.h"
#include "storage/seam_shell.h"
#include "storage/seam_view.h"
#include "storage/storage_state.h"

// --- dialogs ---------------------------------------------------------------------------------------



// --- the table view's splash, popups and bubbles ------------------------------------------------


// --- the dialogs' state ---------------------------------------------------------------------------

