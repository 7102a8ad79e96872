// The claim dialog: the small modal popup in which the human says what he
// claims (the claim words, a pung or a pair, or which of several chows) or
// which kong he declares. Made from template 204 of the program's resources;
// ShowClaimDialog (engine/seam_dialogs.h) runs it over the main window and
// leaves the choice in Game.ClaimDialogChoice: "Chow", "Pung", "Kong",
// "Pair", "Mahjong", a chow's lowest rank ("5"), or empty when he passed.
#pragma once

#include <cstdint>

#include "dialogs/dialog_helpers.h"
#include "engine/seam_dialogs.h"
#include "platform/window.h"

constexpr uint32_t kClaimDialogTemplate = 204;
constexpr int kFirstClaimButton = 2011;   // 2011-2015: the choices
constexpr int kClaimButtonCount = 5;
constexpr int kClaimCancelButton = 2016;
constexpr int kClaimTitleStatic = 2021;
constexpr int kClaimPenaltyStatic = 2017;

// Mode bits of ShowClaimDialog.
enum ClaimDialogMode : int {
  ClaimPenaltyOn = 0x001,    // the penalty note reads string 303, else 304
  ClaimKongButton = 0x004,   // one button "Kong"
  ClaimPungButton = 0x008,   // a pung button; with ClaimPairButton a pair button too
  ClaimChowChoices = 0x010,  // only the chow-choice buttons
  ClaimOneKong = 0x020,      // kong form, one kong
  ClaimSeveralKongs = 0x040, // kong form, one button per kong option
  ClaimPairButton = 0x080,   // alone: a pair button
  ClaimWords = 0x100,        // chow, pung, kong, mahjong and pass, with the key guards
};

constexpr int kClaimDialogWidth = 200;

struct ClaimDialogState {
  int ClaimDialogOpen = 0;
  int KongForm = 0;
  int Mode = 0;
  int ClaimOkBlocked = 0;    // Enter and the action key are ignored (cleared after 500 ms with ClaimWords)
  ActionKeyGuard Keys;       // the action key was down when the dialog opened
  int ClaimButtonsBottom = 0;
  int FocusMargin = 5;
  int FocusDrawn = 0;
  int Subclassed = 0;
  int Ended = 0;
  WindowHandle Window = kNoWindow;
  WindowProcedure ButtonProcedures[kClaimButtonCount + 1] = {};
  char16_t ButtonKeys[kClaimButtonCount + 1] = {};  // the key each caption marks with "&"
  char16_t Title[32] = {};
};
extern ClaimDialogState ClaimDialog;

// 1 while the claim dialog is open.
int IsClaimDialogOpen();
// Makes the open dialog's picture again (after a box shown over it, which
// shares its picture).
void RepaintClaimDialog();
