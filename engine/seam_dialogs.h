// The engine's calls into the dialogs: the program's own message box.
//
// The engine declares them here; the dialogs implement them, and engine tests
// link the recording fakes (tests/fakes/fake_dialogs.cpp).
#pragma once

#include <string_view>

// How the message box behaves. The engine passes Game.AutoPlay for its
// notices: modal with OK while a human plays, self-closing in auto-play.
enum MessageBoxMode : int {
  MessageBoxSeatDraw = -1,  // four face-down wind tiles; the pick seats the players
  MessageBoxModal = 0,      // modal with OK
  MessageBoxAutoClose = 1,  // closes itself after 5000 ms or on a tap
};

// Shows the box; returns the game action chosen (PendingGameAction as the box
// left it). The seat draw sets the players' seat winds itself.
int ShowMessageBox(std::u16string_view text, std::u16string_view caption, int mode);

// The points dialog at the end of a hand: mode 0 a won hand, 1 the final
// result of a loaded game that is over, 2 a drawn hand or the game's end.
void ShowPointsDialog(int mode);

// The claim dialog: runs modally; the choice is left in Game.ClaimDialogChoice
// (empty when closed without a choice).
void ShowClaimDialog(int mode);
// EndOfHandPrompt of the message box: the next notice ends a hand.
void SetEndOfHandPrompt(int on);
