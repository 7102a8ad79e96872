// The hardware-buttons dialog opened from the preferences: a double tap on
// its button (the second tap comes before the first has opened it) opens one
// dialog, and closing it leaves none behind.
#include <string>

#include "dialogs/buttons_dialog.h"
#include "dialogs/preferences_sheet.h"
#include "platform/dialog.h"
#include "platform/screen.h"
#include "tests/shell/shell_fixture.h"

namespace {

constexpr int kButtonsButtonId = 1435;  // on the game page

int OpenButtonsDialogs() {
  WindowHandle windows[kMaxWindows];
  const int n = ListChildWindows(kNoWindow, windows, kMaxWindows);
  int count = 0;
  for (int i = 0; i < n && i < kMaxWindows; ++i)
    if (IsDialogWindow(windows[i]) && DialogTemplateId(windows[i]) == kButtonsTemplate) ++count;
  return count;
}

class ButtonsDialogTest : public ShellTest {};

TEST_F(ButtonsDialogTest, ADoubleTapOnItsButtonOpensOneDialog) {
  Start();
  enum Stage { Sheet, Opened, Closed };
  Stage stage = Sheet;
  int opened = 0;
  int escapes = 0;
  NestedIdle = [&] {
    const WindowHandle page = Prefs.PreferencePageWindows[PageGame];
    switch (stage) {
      case Sheet: {
        const WindowHandle button = page != kNoWindow ? GetDialogItem(page, kButtonsButtonId) : kNoWindow;
        if (button == kNoWindow) return false;
        const Rect r = GetWindowScreenRect(button);
        InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        stage = Opened;
        return true;
      }
      case Opened:
        // Both taps are handled by now.
        if (opened == 0) opened = OpenButtonsDialogs();
        if (OpenButtonsDialogs() > 0 && escapes < 5) {
          ++escapes;
          InputKeyPress(KeyEscape);
          return true;
        }
        stage = Closed;
        return false;
      case Closed:
        return false;
    }
    return false;
  };
  Run("command 106\n");
  NestedIdle = nullptr;
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(OpenButtonsDialogs(), 0);
  End();
}

}  // namespace
