// zqtool drive: the script language, and the driver that runs the program
// itself on the headless screen and virtual clock and feeds it a script.
//
// One command a line, '#' starting a comment:
//   tap X Y | double X Y | hold X Y MS | drag X1 Y1 X2 Y2
//   hover X Y  (a desktop mouse moved there with no button down)
//   key NAME   (Left Right Up Down Home End Enter Action F1 Escape Ctrl+Q
//               Button1 Button2 Button3 Button4)
//   type TEXT | command ID | wait MS | until-human-turn [MS]
//   shot FILE.png | state | quit
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/window.h"

enum class DriveOp { Tap, Double, Hold, Drag, Hover, Key, Type, Command, Wait, UntilHumanTurn, Shot, State, Quit };

struct DriveCommand {
  DriveOp Op = DriveOp::State;
  int Line = 0;
  int Args[4] = {0, 0, 0, 0};
  std::string Text;  // type: the text; shot: the file; key: the name
};

struct DriveScript {
  std::string File;
  std::vector<DriveCommand> Commands;
};

// Reads the whole script; false with "FILE:LINE: message" in *error.
bool ParseDriveScript(const std::string& file, const std::string& text, DriveScript* script, std::string* error);

struct DriveOptions {
  std::string Root;      // empty: a fresh temporary folder, removed at the end
  bool HaveSeed = false;
  uint32_t Seed = 0;
  std::string ScriptPath;
  std::vector<std::string> ProgramArgs;
  std::string* Output = nullptr;  // the state lines go here; null: stdout
  // Tests: called at each idle moment of a nested loop (a modal box) before
  // the script; true when it gave the program something to do.
  std::function<bool()> NestedIdle;
  // The soak (monkey.h): asked for the next command whenever the script is
  // used up, at the top level and (nested true) in the nested loops of
  // dialogs, boxes and animations, where the engine may be within a step;
  // false: none for now.
  std::function<bool(DriveCommand*, bool nested)> NextCommand;
};

// Runs the program with the script; returns the program's exit status.
int RunDrive(const DriveOptions& options, const DriveScript& script);

// The same in steps, for tests that look at the program between scripts:
// start the screen and the program (false when the screen cannot start);
// run a script until it is used up and the program is idle; close the
// program (when it still runs) and return its exit status.
bool DriveBegin(const DriveOptions& options);
void DriveRun(const DriveScript& script);
bool DriveRunning();
int DriveEnd();

// Whether the nested loop running now waits for input, so that a script
// that has run out there can never end it: a box or dialog in front, or the
// points dialog hidden behind the table. The drive gives up after a while
// of virtual time in such a loop.
bool DriveNestedLoopWaitsForInput();

// The frontmost visible dialog (kNoWindow: none); its template id is the
// state line's dialog.
WindowHandle DriveFrontDialog();

// The one-line state report of the state command.
std::string DriveStateLine();
