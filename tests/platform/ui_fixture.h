// The fixture of the dialog and control tests: a clean headless screen, a
// dialog built from a template in code with a recording dialog procedure,
// taps and keys at controls, and a script of steps that the headless idle
// moment runs while a modal loop (message box, popup menu, file dialog)
// waits for input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "tests/platform/window_fixture.h"

struct DialogEvent {
  uint32_t Code = 0;  // MsgCommand or MsgNotify
  int Id = 0;
  int Notify = 0;     // command code or notification code
  int Item = -1;      // list-view row of a notification
};

struct DialogLog {
  std::vector<DialogEvent> Events;
  // Called first; return true (and set *result) to answer a message.
  std::function<bool(WindowHandle, uint32_t, uintptr_t, intptr_t, intptr_t*)> Hook;
};
extern DialogLog Dialogs;
intptr_t RecordingDialogProcedure(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

class UiTest : public WindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A control line of a template, in dialog units.
  static DialogControlTemplate Control(std::u16string_view className, int id, std::u16string_view text, int x,
                                       int y, int w, int h, uint32_t style = 0);
  // Creates a visible modeless dialog (0, 0, 160, 150 units) with the controls.
  WindowHandle MakeDialog(std::vector<DialogControlTemplate> controls, uint32_t style = 0);
  // Taps the centre of a window (or a point inside it) and runs what follows.
  void Tap(WindowHandle w);
  void TapAt(WindowHandle w, int x, int y);
  void Key(uint32_t key, uint32_t modifiers = 0);
  void Type(std::u16string_view text);
  std::vector<DialogEvent> EventsOf(uint32_t code, int id = -1) const;
  // Steps run one per idle moment of a modal loop; the loop gives up when
  // they are used up.
  void Script(std::vector<std::function<void()>> steps);
  int StepsLeft() const;
};
