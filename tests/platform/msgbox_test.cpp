// The system message box answers with the button pressed, by pen and by
// keys, with or without an owner.
#include <gtest/gtest.h>

#include <vector>

#include "platform/msgbox.h"
#include "platform/screen.h"
#include "tests/platform/ui_fixture.h"

namespace {

class MessageBoxTest : public UiTest {
 protected:
  // A step that taps the box's button `id`.
  static std::function<void()> Press(int id) {
    return [id] {
      WindowHandle box = CurrentMessageBox();
      ASSERT_NE(box, kNoWindow);
      Rect r = GetWindowScreenRect(GetDialogItem(box, id));
      ASSERT_FALSE(RectEmpty(r));
      InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
  }
  static std::function<void()> Press(uint32_t key, bool) {
    return [key] { InputKeyPress(key); };
  }
};

}  // namespace

TEST_F(MessageBoxTest, ReturnsTheButtonPressed) {
  struct Case {
    uint32_t Flags;
    int Button;
  };
  const Case cases[] = {
      {MbOk | MbIconExclamation, IDOK},      {MbOkCancel | MbIconStop, IDCANCEL}, {MbOkCancel, IDOK},
      {MbYesNo | MbIconQuestion, IDYES},     {MbYesNo, IDNO},                     {MbYesNoCancel, IDCANCEL},
      {MbYesNoCancel | MbIconQuestion, IDNO},
  };
  for (const Case& c : cases) {
    Script({Press(c.Button)});
    EXPECT_EQ(ShowMessageBox(kNoWindow, u"Save the game before quitting?", u"Zanquil", c.Flags), c.Button) << c.Flags;
    EXPECT_EQ(CurrentMessageBox(), kNoWindow);
  }
  EXPECT_EQ(CountLiveWindows(), 0);
}

TEST_F(MessageBoxTest, KeysPressTheDefaultAndCancel) {
  WindowHandle owner = MakeWindow(0, 26, 240, 268);
  Script({Press(KeyEnter, true)});
  EXPECT_EQ(ShowMessageBox(owner, u"Replace?", u"Zanquil", MbYesNo | MbDefaultButton2), IDNO);
  Script({Press(KeyEnter, true)});
  EXPECT_EQ(ShowMessageBox(owner, u"Replace?", u"Zanquil", MbYesNoCancel), IDYES);
  Script({Press(KeyEscape, true)});
  EXPECT_EQ(ShowMessageBox(owner, u"Replace?", u"Zanquil", MbYesNoCancel), IDCANCEL);
  Script({Press(KeyEscape, true)});
  EXPECT_EQ(ShowMessageBox(owner, u"Done.", u"Zanquil", MbOk), IDOK);
  // Escape does nothing to a Yes/No box: the next step answers it.
  Script({Press(KeyEscape, true), Press(IDYES)});
  EXPECT_EQ(ShowMessageBox(owner, u"Quit?", u"Zanquil", MbYesNo), IDYES);
  EXPECT_EQ(StepsLeft(), 0);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// The arrow keys move among the buttons only (never to the text or the
// icon, which take no keys): Escape and Enter still answer the box after them.
TEST_F(MessageBoxTest, ArrowKeysLeaveEscapeAndEnterWorking) {
  WindowHandle owner = MakeWindow(0, 26, 240, 268);
  for (uint32_t arrow : {KeyLeft, KeyRight, KeyUp, KeyDown}) {
    for (int presses = 1; presses <= 3; ++presses) {
      SCOPED_TRACE(testing::Message() << "arrow " << arrow << " x" << presses);
      std::vector<std::function<void()>> steps(static_cast<size_t>(presses), Press(arrow, true));
      steps.push_back(Press(KeyEscape, true));
      steps.push_back(Press(IDOK));  // reached only when Escape was lost
      Script(steps);
      EXPECT_EQ(ShowMessageBox(owner, u"Quit anyway?", u"Zanquil", MbOkCancel | MbIconQuestion), IDCANCEL);
      EXPECT_EQ(StepsLeft(), 1);
      steps.assign(static_cast<size_t>(presses), Press(arrow, true));
      steps.push_back(Press(KeyEnter, true));
      steps.push_back(Press(IDCANCEL));
      Script(steps);
      const int answer = ShowMessageBox(owner, u"Save?", u"Zanquil", MbYesNoCancel | MbIconQuestion);
      EXPECT_TRUE(answer == IDYES || answer == IDNO || answer == IDCANCEL) << answer;
      EXPECT_EQ(StepsLeft(), 1);
    }
  }
}

TEST_F(MessageBoxTest, ALongTextStaysOnTheScreen) {
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += u"word ";
  Rect seen;
  Script({[&] {
            seen = GetWindowScreenRect(CurrentMessageBox());
            InputKeyPress(KeyEnter);
          }});
  EXPECT_EQ(ShowMessageBox(kNoWindow, text, u"Zanquil", MbOk | MbIconStop), IDOK);
  EXPECT_GE(seen.Top, kTopStripHeight);
  EXPECT_LE(seen.Bottom, kScreenHeight);
  EXPECT_LE(RectWidth(seen), kScreenWidth);
}

TEST_F(MessageBoxTest, NothingToAnswerItGivesTheSafeButton) {
  EXPECT_EQ(ShowMessageBox(kNoWindow, u"?", u"Zanquil", MbYesNo), IDNO);
  EXPECT_EQ(ShowMessageBox(kNoWindow, u"?", u"Zanquil", MbYesNoCancel), IDCANCEL);
}

// The game's timers keep running while a box waits (an animation, the turn
// clock): the script still answers the box, and the box does not wait for
// the timer first.
TEST_F(MessageBoxTest, ScriptAnswersTheBoxWhileATimerRuns) {
  WindowHandle owner = MakeWindow(0, 26, 240, 268);
  static int fired;
  fired = 0;
  // Without the script's turn the box would wait for ever; the timer gives
  // up after a while so that the test ends either way.
  ASSERT_TRUE(SetWindowTimer(owner, 9, 50, [](WindowHandle, uint32_t, uint32_t) {
    if (++fired > 200) EndModalDialog(CurrentMessageBox(), -5);
  }));
  uint32_t start = GetTickCount32();
  Script({Press(IDYES)});
  EXPECT_EQ(ShowMessageBox(owner, u"Quit?", u"Zanquil", MbYesNo), IDYES);
  EXPECT_EQ(fired, 0);
  EXPECT_LT(GetTickCount32() - start, 50u);
  KillWindowTimer(owner, 9);
}
