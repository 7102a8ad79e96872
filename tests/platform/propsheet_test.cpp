// The modeless property sheet: pages made when first shown, kill-active
// refusals that keep the page, apply refusals that keep the sheet, the
// sheet destroyed inside an apply handler, reset, help and buttons pressed
// from code.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "platform/propsheet.h"
#include "platform/screen.h"
#include "tests/platform/ui_fixture.h"

namespace {

// The tests and PageProcedure share this record: a test sets the answers it wants, and the
// procedure reads them and appends what the sheet sent it. Pages are named by their Param, which
// Open sets to the page index, so -1 in a refusal field matches no page.
struct SheetLog {
  std::vector<std::pair<int, int>> Notes;  // (page param, notification)
  std::vector<int> Created;                // page params in creation order
  int RefuseLeave = -1;                    // the page that refuses to be left
  int RefuseApply = -1;
  intptr_t ApplyAnswer = SheetApplyInvalidStay;
  // The page that destroys the whole sheet from inside its apply notification.
  int DestroyInApply = -1;
  WindowHandle Sheet = kNoWindow;
  std::vector<std::pair<int, int>> Activations;  // (page param, 1 active / 0 not)
  bool TakeHotKey = false;  // pages hold hardware button 1 while active
};
// Global because the page procedure is a plain function that gets no pointer to the fixture. SetUp
// resets it, so one test's refusals do not reach the next.
SheetLog Log;

// Stands behind every page of every sheet here. It logs first and answers second, so a refused
// notification still counts in Log.Notes.
intptr_t PageProcedure(WindowHandle page, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == MsgInitDialog) {
    // The init message brings the page's Param in lParam. Later messages carry only the window
    // handle, so the Param is kept with the window and read back from there.
    SetWindowUserData(page, lParam);
    Log.Created.push_back(static_cast<int>(lParam));
    return 1;
  }
  if (message == MsgActivate) {
    int active = wParam != 0 ? 1 : 0;
    Log.Activations.push_back({static_cast<int>(GetWindowUserData(page)), active});
    // Taking and giving back must pair up. The key has one holder at a time, so a page that kept
    // it after losing activation would make the next page's registration fail.
    if (Log.TakeHotKey && active) RegisterHotKeyBinding(page, 1, ModWindows, KeyAppButton1);
    if (Log.TakeHotKey && !active) UnregisterHotKeyBinding(page, 1);
    return 0;
  }
  if (message != MsgNotify) return 0;
  int index = static_cast<int>(GetWindowUserData(page));
  int code = ParamRecord<NotifyHeader>(lParam)->Code;
  Log.Notes.push_back({index, code});
  // A nonzero answer to kill-active means the page will not be left.
  if (code == SheetNotifyKillActive && index == Log.RefuseLeave) return 1;
  if (code == SheetNotifyApply && index == Log.RefuseApply) return Log.ApplyAnswer;
  if (code == SheetNotifyApply && index == Log.DestroyInApply) {
    // The sheet dies while it is still waiting for this answer, so its code must not touch the
    // sheet or its pages after the return.
    DestroyWindowRecord(Log.Sheet);
    return SheetApplyNoError;
  }
  return 0;
}

class PropertySheetTest : public UiTest {
 protected:
  // A member rather than a local of Open: pages are made when first shown, long after Open has
  // returned, and their descriptions point to this template.
  DialogTemplate PageTemplate;
  WindowHandle Sheet = kNoWindow;

  void SetUp() override {
    UiTest::SetUp();
    Log = SheetLog{};
    PageTemplate.Width = 160;
    PageTemplate.Height = 140;
    PageTemplate.Controls = {Control(kEditClass, 2211, u"5000", 10, 10, 60, 12, StyleTabStop)};
  }
  // Opens a sheet whose pages differ only in title and Param, then drains the queue so that a test
  // starts with the opening messages already handled.
  void Open(int pages, int start = 0) {
    PropertySheetInfo info;
    info.Caption = u"Preferences";
    info.Flags = SheetModeless | SheetNoApplyButton | SheetHasHelp | SheetMaximize;
    info.StartPage = start;
    for (int i = 0; i < pages; ++i) {
      PropertySheetPage p;
      p.Template = &PageTemplate;
      // One character per number, so the titles are digits for up to nine pages: i = 0 gives "Page
      // 1", i = 5 gives "Page 6".
      p.Title = u"Page " + std::u16string(1, static_cast<char16_t>(u'1' + i));
      p.Procedure = PageProcedure;
      p.Param = i;
      p.HasHelp = true;
      info.Pages.push_back(p);
    }
    // The handle goes into Log as well, since PageProcedure needs it for DestroyInApply.
    Sheet = Log.Sheet = CreatePropertySheet(info);
    ASSERT_NE(Sheet, kNoWindow);
    Drain();
  }
  int CurrentIndex() { return static_cast<int>(SendWindowMessage(Sheet, SheetGetCurSel, 0, 0)); }
  int Count(int page, int code) const {
    int n = 0;
    // The comparison is added as 0 or 1, so n counts the notes where both page and code match.
    for (auto& [p, c] : Log.Notes) n += p == page && c == code;
    return n;
  }
  // The tabs share the client width equally along the bottom edge. The tap lands 5 pixels inside
  // tab i at half the tab height: with a width of 240 and 6 pages, tab 3 is hit at x = 240 * 3 / 6
  // + 5 = 125.
  void TapTab(int i) {
    Rect c = GetClientRect(Sheet);
    int pages = static_cast<int>(SendWindowMessage(Sheet, SheetGetPageCount, 0, 0));
    TapAt(Sheet, RectWidth(c) * i / pages + 5, c.Bottom - kSheetTabHeight / 2);
  }
};

}  // namespace

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShown) {
  Open(6);
  EXPECT_EQ(Log.Created, (std::vector<int>{0}));
  // Asking for a page that has not been made answers 0 and does not make it.
  EXPECT_EQ(SendWindowMessage(Sheet, SheetGetPage, 3, 0), 0);
  TapTab(3);
  EXPECT_EQ(CurrentIndex(), 3);
  EXPECT_EQ(Log.Created, (std::vector<int>{0, 3}));
  EXPECT_EQ(Count(0, SheetNotifyKillActive), 1);
  EXPECT_EQ(Count(3, SheetNotifySetActive), 1);
  // The answer is 1 when the selection changes; a refused change answers 0, as the next test
  // checks.
  EXPECT_EQ(SendWindowMessage(Sheet, SheetSetCurSel, 0, 0), 1);
  EXPECT_EQ(Log.Created.size(), 2u);  // page 0 is kept, not made again
  WindowHandle page0 = static_cast<WindowHandle>(SendWindowMessage(Sheet, SheetGetCurrentPage, 0, 0));
  EXPECT_TRUE(IsWindowShown(page0));
  EXPECT_FALSE(IsWindowShown(static_cast<WindowHandle>(SendWindowMessage(Sheet, SheetGetPage, 3, 0))));
  Rect r = GetWindowScreenRect(Sheet);
  // The template is only 160 by 140; the sheet nevertheless takes the full screen width and starts
  // right under the top strip.
  EXPECT_EQ(r.Top, kTopStripHeight);
  EXPECT_EQ(RectWidth(r), kScreenWidth);
}

TEST_F(PropertySheetTest, KillActiveRefusalKeepsThePage) {
  Open(3);
  Log.RefuseLeave = 0;
  TapTab(2);
  EXPECT_EQ(CurrentIndex(), 0);
  EXPECT_EQ(SendWindowMessage(Sheet, SheetSetCurSel, 1, 0), 0);
  EXPECT_EQ(CurrentIndex(), 0);
  // Still only page 0: the current page is asked before the target page is made, so a refusal
  // leaves no new page behind.
  EXPECT_EQ(Log.Created, (std::vector<int>{0}));
  // OK asks the page to be left first: refused, nothing is applied.
  SendWindowMessage(Sheet, SheetPressButton, SheetButtonOk, 0);
  EXPECT_TRUE(IsWindowAlive(Sheet));
  EXPECT_EQ(Count(0, SheetNotifyApply), 0);
}

TEST_F(PropertySheetTest, ApplyRefusalKeepsTheSheet) {
  Open(3);
  // Now pages 0 and 2 are made and 2 is current. Page 0 is asked to apply first, so its refusal
  // must stop the round before page 2 hears of it.
  SendWindowMessage(Sheet, SheetSetCurSel, 2, 0);
  Log.RefuseApply = 0;
  SendWindowMessage(Sheet, SheetPressButton, SheetButtonOk, 0);
  EXPECT_TRUE(IsWindowAlive(Sheet));
  EXPECT_EQ(Count(0, SheetNotifyApply), 1);
  EXPECT_EQ(Count(2, SheetNotifyApply), 0);
  EXPECT_EQ(CurrentIndex(), 2);  // invalid, stay
  // "Invalid" (not "stay") goes to the refusing page.
  Log.ApplyAnswer = SheetApplyInvalid;
  SendWindowMessage(Sheet, SheetPressButton, SheetButtonOk, 0);
  EXPECT_EQ(CurrentIndex(), 0);
  // Accepted by every page: the sheet closes itself.
  Log.RefuseApply = -1;
  SendWindowMessage(Sheet, SheetPressButton, SheetButtonOk, 0);
  EXPECT_FALSE(IsWindowAlive(Sheet));
  // One, not three: the notes add up over all three presses, and page 2 was reached only in the
  // last.
  EXPECT_EQ(Count(2, SheetNotifyApply), 1);
}

TEST_F(PropertySheetTest, DestroyingTheSheetInsideApplyIsSafe) {
  Open(3);
  SendWindowMessage(Sheet, SheetSetCurSel, 1, 0);
  // Page 0 applies before page 1, so the sheet dies with a made page still waiting for its turn.
  Log.DestroyInApply = 0;
  SendWindowMessage(Sheet, SheetPressButton, SheetButtonOk, 0);
  EXPECT_FALSE(IsWindowAlive(Sheet));
  EXPECT_EQ(Count(1, SheetNotifyApply), 0);  // nothing after the sheet died
  EXPECT_EQ(CountLiveWindows(), 0);
  // Messages left in the queue for the dead windows must do no harm when pumped.
  Drain();
}

TEST_F(PropertySheetTest, TheTopStripOkAndEnterConfirm) {
  Open(2);
  InputTap(kTopStripOkRect.Left + 4, kTopStripOkRect.Top + 4);
  Drain();
  EXPECT_EQ(Count(0, SheetNotifyApply), 1);
  EXPECT_FALSE(IsWindowAlive(Sheet));
  // Without this reset the first sheet's apply would still be counted and the last check would see
  // 2.
  Log = SheetLog{};
  Open(2);
  WindowHandle page = static_cast<WindowHandle>(SendWindowMessage(Sheet, SheetGetCurrentPage, 0, 0));
  // With the focus in the page's edit control, Enter has to find its way from the control up to
  // the sheet.
  SetFocusWindow(GetDialogItem(page, 2211));
  Key(KeyEnter);
  EXPECT_EQ(Count(0, SheetNotifyApply), 1);
}

TEST_F(PropertySheetTest, CancelResetsEveryMadePageAndHelpGoesToTheCurrentOne) {
  Open(4);
  // Makes page 2 beside page 0 and leaves page 1 unmade, so the checks below can tell made pages
  // from the rest.
  SendWindowMessage(Sheet, SheetSetCurSel, 2, 0);
  SendWindowMessage(Sheet, SheetPressButton, SheetButtonHelp, 0);
  EXPECT_EQ(Count(2, SheetNotifyHelp), 1);
  EXPECT_EQ(Count(0, SheetNotifyHelp), 0);
  SendWindowMessage(Sheet, SheetPressButton, SheetButtonCancel, 0);
  EXPECT_EQ(Count(0, SheetNotifyReset), 1);
  EXPECT_EQ(Count(2, SheetNotifyReset), 1);
  EXPECT_EQ(Count(1, SheetNotifyReset), 0);
  EXPECT_FALSE(IsWindowAlive(Sheet));
}

TEST_F(PropertySheetTest, TheCallbackSeesTheTemplateBeforeCreation) {
  // Static, so that the lambda can set them without a capture.
  static bool sawTemplate = false;
  static bool initialized = false;
  PropertySheetInfo info;
  info.Flags = SheetModeless | SheetUseCallback;
  info.Callback = [](WindowHandle sheet, int event, intptr_t data) {
    if (event == SheetCallbackPreCreate) {
      auto* t = reinterpret_cast<DialogTemplate*>(data);
      // At this event there is no window yet, and data points to the template about to be used.
      sawTemplate = t != nullptr && sheet == kNoWindow;
      t->Style |= 0x00080000;
    }
    if (event == SheetCallbackInitialized) initialized = sheet != kNoWindow;
    return event == SheetCallbackGetVersion ? 524 : 0;
  };
  PropertySheetPage p;
  p.Template = &PageTemplate;
  p.Procedure = PageProcedure;
  info.Pages = {p};
  WindowHandle sheet = CreatePropertySheet(info);
  ASSERT_NE(sheet, kNoWindow);
  EXPECT_TRUE(sawTemplate);
  EXPECT_TRUE(initialized);
  // The bit set in the callback shows up in the window, so the edited template is the one used for
  // creation.
  EXPECT_TRUE(GetWindowStyle(sheet) & 0x00080000);
  // A sheet without pages is refused.
  PropertySheetInfo none;
  EXPECT_EQ(CreatePropertySheet(none), kNoWindow);
}

// The shown page is told when it becomes active and stops being active: with
// the sheet, with the program's system focus, and when the pages change; so
// a page that holds a hardware button while active gives it back.
TEST_F(PropertySheetTest, TheShownPageHearsOfActivation) {
  using Heard = std::vector<std::pair<int, int>>;
  WindowHandle main = MakeWindow(0, 26, 240, 268);
  // Must come before Open, because page 0 is activated during the opening.
  Log.TakeHotKey = true;
  Open(3);
  // Whether some page holds the button: then nobody else can take it.
  auto buttonHeld = [&] {
    // Tries to take the button: failure means a page has it. A success is undone at once, or the
    // probe itself would keep the button from the next page.
    if (!RegisterHotKeyBinding(main, 9, ModWindows, KeyAppButton1)) return true;
    UnregisterHotKeyBinding(main, 9);
    return false;
  };
  struct Case {
    const char* Name;
    std::function<void()> Act;
    Heard Expected;
    bool ButtonHeld;
  };
  // The rows run in order on one sheet, each starting where the last one ended. In "another page"
  // the old page must hear 0 before the new one hears 1, or the button would still be taken when
  // page 2 asks for it.
  const Case cases[] = {
      {"the sheet opens", [] {}, {{0, 1}}, true},
      {"another page", [&] { TapTab(2); }, {{0, 0}, {2, 1}}, true},
      {"the main window is activated", [&] { SetActiveWindow(main); }, {{2, 0}}, false},
      // (Showing a page from code gives it the focus, which activates the sheet.)
      {"a page shown from code", [&] { SendWindowMessage(Sheet, SheetSetCurSel, 1, 0); }, {{1, 1}}, true},
      {"the main window again", [&] { SetActiveWindow(main); }, {{1, 0}}, false},
      {"the sheet is activated again", [&] { SetActiveWindow(Sheet); }, {{1, 1}}, true},
      {"the program loses the focus", [] { InputApplicationFocus(false); }, {{1, 0}}, false},
      {"and gains it", [] { InputApplicationFocus(true); }, {{1, 1}}, true},
      {"the sheet closes", [&] { SendWindowMessage(Sheet, SheetPressButton, SheetButtonOk, 0); }, {{1, 0}}, false},
  };
  bool first = true;
  for (const Case& c : cases) {
    // The first row's activation was logged by Open, before the loop, so it must not be cleared
    // away.
    if (!first) Log.Activations.clear();
    first = false;
    c.Act();
    Drain();
    EXPECT_EQ(Log.Activations, c.Expected) << c.Name;
    EXPECT_EQ(buttonHeld(), c.ButtonHeld) << c.Name;
  }
  EXPECT_FALSE(IsWindowAlive(Sheet));
}
