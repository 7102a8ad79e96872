// The fixture of the points dialog's tests: the dialog fixture's headless
// screen and device root, the English language module, the table view
// started on a main window (theme colours, dialog art, tiles), the shell's
// stand-ins, and a game of a few recorded hands.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/points_dialog.h"
#include "dialogs/points_state.h"
#include "engine/game_state.h"
#include "engine/score_sheet.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/points_fakes.h"

class PointsDialogTest : public DialogsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes hands 1 .. n of a game to the history file (hand k won by
  // player k % 4, self-drawn when k is odd) and leaves hand n in
  // CurrentHandRecord, the game at hand n with statistics.
  void RecordGame(int n);
  // Opens the dialog in the mode and runs the steps while it is open, one per
  // idle moment; a last step closes it when the steps did not.
  void RunPoints(int mode, std::vector<std::function<void()>> steps);
  // Runs pending messages, timers that are due included, without moving the clock.
  void Drain();
  WindowHandle Item(int id) const;
  bool Enabled(int id) const;
  bool Shown(int id) const;
  // A tap at a point of the dialog's client area.
  void TapDialog(int x, int y);
  void ClickButton(int id);

  WindowHandle Main = kNoWindow;
  HandRecord Hands[8] = {};
};
