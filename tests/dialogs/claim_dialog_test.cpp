// The claim dialog driven by pen and keys on the headless backend: the chow
// choices and their answers, the claim words with the Ready rule and the
// held action key, the kong forms, cancel in every form, choices outside the
// buttons shown, and a screenshot with three chow choices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/box_art.h"
#include "dialogs/claim_dialog.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fakes/fake_log.h"

namespace {

// Drives the claim dialog through scripted steps and checks the choice it leaves in the game
// state. Each test hands Run a mode, the chow ranks and a list of steps; the steps run while the
// dialog waits for input, so anything read from the open window must be captured inside a step.
// Run then returns the choice text and sets Chose, which tells a dialog that closed itself from
// one given up when the script ran out. Both matter, because cancelling and never choosing leave
// the same empty text.
class ClaimDialogTest : public DialogsTest {
 protected:
  WindowHandle Main = kNoWindow;
  bool Chose = false;  // the dialog closed itself (a choice or cancel)

  void SetUp() override {
    DialogsTest::SetUp();
    ResetFakes();
    UseLanguageTexts({{302, u"Claim"}, {303, u"(Penalty on)"}, {304, u"(No penalty)"}, {403, u"Mahjong"},
                      {404, u"No kong"}, {405, u"Pass"}, {407, u"&Pung"}, {408, u"P&air"}, {422, u"Pung"},
                      {434, u"Chow"}, {448, u"&Chow"}, {453, u"Pair"}});
    Main = MakeWindow(0, 26, 240, 268);
    StartView(Main);
  }

  // Runs the dialog; returns the choice it left.
  std::u16string Run(int mode, std::u16string_view chows, std::vector<std::function<void()>> steps) {
    TextCopy(Game.ChowChoices, chows);
    // The old value is deliberately not empty, so a test that expects an empty choice proves that
    // the dialog cleared it.
    TextCopy(Game.ClaimDialogChoice, u"stale");
    // The steps must be queued before the dialog is shown, because ShowClaimDialog returns only
    // after its modal loop has ended.
    Script(std::move(steps));
    ShowClaimDialog(mode);
    Chose = ClaimDialog.Ended != 0;
    return std::u16string(TextView(Game.ClaimDialogChoice));
  }
  static WindowHandle Button(int id) { return GetDialogItem(ClaimDialog.Window, id); }
  // Taps the centre of the button as it lies on the screen, so the press goes through the same
  // input path as a pen.
  static void TapButton(int id) {
    const Rect r = GetWindowScreenRect(Button(id));
    InputTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Only the id is captured. The button is looked up when the step runs, since the dialog does not
  // exist yet while the script is being built.
  static std::function<void()> Tap(int id) {
    return [id] { TapButton(id); };
  }
  // Moves the virtual clock and does not sleep, so the tests of the key delays take no real time.
  static std::function<void()> Wait(uint32_t ms) {
    return [ms] { AdvanceVirtualClock(ms); };
  }
  // The captions of the buttons shown, top to bottom.
  static std::vector<std::u16string> ShownCaptions() {
    // Hidden buttons are skipped, so positions in the result count only the visible ones. Tests
    // compare the whole list and thereby also notice a button that should not be there.
    std::vector<std::u16string> out;
    for (int id = kFirstClaimButton; id <= kClaimCancelButton; ++id)
      if (IsWindowShown(Button(id))) out.emplace_back(BoxButtonCaption(id));
    return out;
  }
};

using Captions = std::vector<std::u16string>;

}  // namespace

TEST_F(ClaimDialogTest, ChowChoicesReadAsRunsAndAnswerWithTheirLowestRank) {
  Captions shown;
  // Each rank starts a run of three, so "35" offers 3-4-5 and 5-6-7. The second button answers
  // with the rank its run starts from, "5". The captions are taken in the step before the tap,
  // while the window is still open.
  EXPECT_EQ(Run(ClaimChowChoices, u"35", {[&] { shown = ShownCaptions(); }, Tap(kFirstClaimButton + 1)}), u"5");
  EXPECT_EQ(shown, (Captions{u"3-4-5", u"5-6-7"}));
  EXPECT_EQ(Run(ClaimChowChoices, u"35", {Tap(kFirstClaimButton)}), u"3");
}

TEST_F(ClaimDialogTest, EveryFormShowsItsButtonsAndAnswersWithItsWord) {
  struct Case {
    const char* Name;
    int Mode;
    std::u16string Chows;
    Captions Shown;
    int Pressed;  // index among the buttons shown
    std::u16string Choice;
  };
  // Expected captions are listed from top to bottom. The claim, pair and pung buttons come before
  // the chow runs, so in the case of "13" with a pair button index 2 is the run 3-4-5 and the
  // answer is "3".
  const std::vector<Case> cases = {
      {"claim words: chow", ClaimWords, u"", {u"Chow", u"Pung", u"Kong", u"Mahjong", u"Pass"}, 0, u"Chow"},
      {"claim words: pung", ClaimWords, u"", {u"Chow", u"Pung", u"Kong", u"Mahjong", u"Pass"}, 1, u"Pung"},
      {"claim words: kong", ClaimWords, u"", {u"Chow", u"Pung", u"Kong", u"Mahjong", u"Pass"}, 2, u"Kong"},
      {"claim words: mahjong", ClaimWords, u"", {u"Chow", u"Pung", u"Kong", u"Mahjong", u"Pass"}, 3, u"Mahjong"},
      {"claim words: pass", ClaimWords, u"", {u"Chow", u"Pung", u"Kong", u"Mahjong", u"Pass"}, 4, u""},
      {"claim words ignore chow choices", ClaimWords, u"24",
       {u"Chow", u"Pung", u"Kong", u"Mahjong", u"Pass"}, 0, u"Chow"},
      {"pung or chow", ClaimPungButton, u"2", {u"Pung", u"2-3-4"}, 0, u"Pung"},
      {"pung, pair or chow", ClaimPungButton | ClaimPairButton, u"2", {u"Pung", u"Pair", u"2-3-4"}, 1, u"Pair"},
      {"pair or chows", ClaimPairButton, u"13", {u"Pair", u"1-2-3", u"3-4-5"}, 2, u"3"},
      {"kong button", ClaimKongButton, u"", {u"Kong"}, 0, u"Kong"},
      {"one kong", ClaimOneKong, u"", {u"Kong", u"No kong"}, 0, u"Kong"},
      {"no kong", ClaimOneKong, u"", {u"Kong", u"No kong"}, 1, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Captions shown;
    const std::u16string choice = Run(c.Mode, c.Chows, {[&] { shown = ShownCaptions(); }, [&] {
                                        int k = 0;
                                        // The counter moves on only for visible buttons, because
                                        // the second condition is not evaluated for hidden ones.
                                        // It equals the wanted index once, so a single button is
                                        // tapped.
                                        for (int id = kFirstClaimButton; id <= kClaimCancelButton; ++id)
                                          if (IsWindowShown(Button(id)) && k++ == c.Pressed) TapButton(id);
                                      }});
    EXPECT_EQ(shown, c.Shown);
    EXPECT_EQ(choice, c.Choice);
    EXPECT_TRUE(Chose);
    EXPECT_EQ(IsClaimDialogOpen(), 0);
  }
}

TEST_F(ClaimDialogTest, TheKongFormAnswersKongWhicheverOptionWasPressed) {
  // The ampersand marks the key of a caption and is not part of the text shown, as the expected
  // captions below confirm.
  TextCopy(Game.KongChoiceTexts[0], u"&1. 5 Bamboo");
  TextCopy(Game.KongChoiceTexts[1], u"&2. West wind and a very long name");
  // An empty text ends up with no button, so two options and "No kong" are expected.
  TextCopy(Game.KongChoiceTexts[2], u"");
  Captions shown;
  std::u16string title;
  // A chow rank is passed in on purpose, so that the last check of this test can show that this
  // form empties it.
  EXPECT_EQ(Run(ClaimSeveralKongs, u"4", {[&] {
                  shown = ShownCaptions();
                  title = DialogItemText(ClaimDialog.Window, kClaimTitleStatic);
                },
                Tap(kFirstClaimButton + 1)}),
            u"Kong");
  EXPECT_EQ(shown, (Captions{u"1. 5 Bamboo", u"2. West wind and ", u"No kong"}));  // cut to 17
  EXPECT_EQ(title, u"Kong");
  EXPECT_EQ(TextView(Game.ChowChoices), u"");  // the kong form has no chows
}

TEST_F(ClaimDialogTest, TheKeyACaptionMarksChoosesItsButton) {
  struct Case {
    int Mode;
    char16_t Key;
    std::u16string Choice;
  };
  TextCopy(Game.KongChoiceTexts[0], u"&1. Red dragon");
  TextCopy(Game.KongChoiceTexts[1], u"&2. 9 Circles");
  // The key is the character after the ampersand: "P&air" answers to A although P is its first
  // letter, and there the capital also shows that case does not matter. For the kong form, "2"
  // picks the second option and the answer is still the word "Kong".
  const Case cases[] = {{ClaimPungButton, u'p', u"Pung"}, {ClaimPungButton | ClaimPairButton, u'A', u"Pair"},
                        {ClaimWords, u'c', u"Chow"},      {ClaimSeveralKongs, u'2', u"Kong"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    EXPECT_EQ(Run(c.Mode, u"3", {[&] { InputCharacter(c.Key); }}), c.Choice);
    EXPECT_TRUE(Chose);
  }
  // A key no caption marks chooses nothing.
  EXPECT_EQ(Run(ClaimPungButton, u"3", {[] { InputCharacter(u'x'); }}), u"");
  // The script ran out with the dialog still waiting, so the empty text above is not the result of
  // a cancel.
  EXPECT_FALSE(Chose);
}

TEST_F(ClaimDialogTest, CancelAndEscapeGiveTheEmptyChoiceInEveryForm) {
  for (int mode : std::vector<int>{ClaimWords, ClaimWords | ClaimPenaltyOn, ClaimChowChoices, ClaimPungButton, ClaimPairButton,
                   ClaimOneKong, ClaimSeveralKongs}) {
    SCOPED_TRACE(mode);
    // Only the form with several kongs needs an option text; the other modes run with it set as
    // well.
    TextCopy(Game.KongChoiceTexts[0], u"&1. Red dragon");
    EXPECT_EQ(Run(mode, u"34", {[] { InputKeyPress(KeyEscape); }}), u"");
    EXPECT_TRUE(Chose);
  }
}

TEST_F(ClaimDialogTest, BeforeAReadyDeclarationTheMahjongWordIsDisabled) {
  struct Case {
    int ReadyHand;
    int Declared;
    bool Enabled;
  };
  // Of the four pairs only a ReadyHand setting of 1 without a declaration disables the word.
  // Declaring lifts the block, and the settings 0 and 2 never ask for a declaration.
  for (const Case c : {Case{1, 0, false}, Case{1, 1, true}, Case{0, 0, true}, Case{2, 0, true}}) {
    // Joins both inputs into one number for the failure message: setting 1 with a declaration is
    // traced as 11.
    SCOPED_TRACE(c.ReadyHand * 10 + c.Declared);
    Settings.Rules.ReadyHand = c.ReadyHand;
    PlayerRecords[0].DeclaredReady = c.Declared;
    bool enabled = false;
    // The enabled state is read in its own step before the tap, since a successful tap closes the
    // dialog.
    const std::u16string choice =
        Run(ClaimWords, u"", {[&] { enabled = IsWindowEnabled(Button(kFirstClaimButton + 3)); },
                              Tap(kFirstClaimButton + 3)});
    EXPECT_EQ(enabled, c.Enabled);
    EXPECT_EQ(choice, c.Enabled ? u"Mahjong" : u"");
    EXPECT_EQ(Chose, c.Enabled);  // a tap on the disabled button chooses nothing
  }
}

// Timing is measured on the virtual clock. The key is down when the dialog opens and repeats after
// 600 ms, which must not choose even though half a second has passed. Only after the release and
// another 500 ms does a fresh press count.
TEST_F(ClaimDialogTest, AHeldActionKeyIsIgnoredAndANewPressAfterHalfASecondChooses) {
  bool openWhileHeld = false, openEarly = false;
  const std::u16string choice =
      Run(ClaimWords, u"", {[] { InputKey(KeyAction, true, true, kActionScanCode); },  // held from the table
                            Wait(600), [] { InputKey(KeyAction, true, true, kActionScanCode); },
                            [&] { openWhileHeld = ClaimDialog.Window != kNoWindow; },
                            [] { InputKey(KeyAction, false, false, kActionScanCode); }, Wait(500),
                            [] { InputActionKey(); }});
  // Without this check the test would also pass if the repeated key had already chosen the first
  // button, because the answer would be the same "Chow".
  EXPECT_TRUE(openWhileHeld);
  EXPECT_EQ(choice, u"Chow");  // the focused first button

  // Enter is held back for the first 500 ms, then chooses the focused button.
  EXPECT_EQ(Run(ClaimWords, u"", {[] { InputKeyPress(KeyEnter); },
                                  [&] { openEarly = ClaimDialog.Window != kNoWindow && !ClaimDialog.Ended; },
                                  Wait(600), [] { InputKeyPress(KeyEnter); }}),
            u"Chow");
  // Shows that the first Enter was ignored, so the "Chow" above came from the second one at 600
  // ms.
  EXPECT_TRUE(openEarly);

  // An action key pressed and released at once is ignored, and Enter then
  // chooses: the released key no longer holds it back.
  EXPECT_EQ(Run(ClaimWords, u"", {Wait(600), [] { InputActionKey(); }, Wait(600), [] { InputKeyPress(KeyEnter); }}),
            u"Chow");
}

TEST_F(ClaimDialogTest, WithoutTheClaimWordsOnlyTapsChoose) {
  // The wait of 2000 ms goes well beyond the half second for which keys are held back in the claim
  // words form, so the refusal here depends on the form and not on the timing.
  EXPECT_EQ(Run(ClaimChowChoices, u"35", {Wait(2000), [] { InputKeyPress(KeyEnter); }, [] { InputActionKey(); }}),
            u"");
  EXPECT_FALSE(Chose);  // given up when the script ran out: no key chose
}

TEST_F(ClaimDialogTest, AChoiceOutsideTheButtonsShownIsRefused) {
  // Two chow choices: buttons 2013-2015 stay hidden.
  const std::u16string choice = Run(ClaimChowChoices, u"35", {
      [] {
        // The commands are posted straight to the window because a hidden button cannot be tapped.
        // Two ids belong to hidden buttons and two, 1999 and 2030, lie outside the button range on
        // either side.
        for (int id : {kFirstClaimButton + 2, kFirstClaimButton + 4, 1999, 2030})
          PostWindowMessage(ClaimDialog.Window, MsgCommand, MakeParam(static_cast<uint32_t>(id), 0), 0);
      }});
  EXPECT_EQ(choice, u"");
  EXPECT_FALSE(Chose);
}

TEST_F(ClaimDialogTest, TheDialogStaysOnTheScreenAboveTheHand) {
  Rect box;
  // The rectangle is copied while the dialog is open; the tap on the cancel button then ends the
  // loop.
  Run(ClaimWords, u"", {[&] { box = GetWindowScreenRect(ClaimDialog.Window); }, Tap(kClaimCancelButton)});
  EXPECT_GE(box.Top, kTopStripHeight);
  EXPECT_GE(box.Left, 0);
  EXPECT_LE(box.Right, kScreenWidth);
  // The lower limit works out at 250, which keeps the dialog clear of the hand below it.
  EXPECT_LE(box.Bottom, 26 + 224);
  EXPECT_EQ(RectWidth(box), kClaimDialogWidth);
}

TEST_F(ClaimDialogTest, HelpNamesTheFormsAnchor) {
  for (int mode : std::vector<int>{ClaimWords, ClaimOneKong}) {
    // Clears the calls recorded for the previous mode, so that the count of one belongs to this
    // pass alone.
    ResetFakes();
    Run(mode, u"", {[] { SendWindowMessage(ClaimDialog.Window, MsgHelp, 0, 0); }, Tap(kClaimCancelButton)});
    ASSERT_EQ(CountFakeCalls("ShowHelpTopic"), 1);
    // The recorded arguments keep the quotes around text, hence the escaped quotes in the expected
    // strings.
    EXPECT_EQ(FakeCallArgs("SetHelpTopic"),
              std::vector<std::string>{mode == ClaimOneKong ? "\"dlgkong\"" : "\"dlgtileclaimed\""});
  }
}

TEST_F(ClaimDialogTest, ScreenshotsWithThreeChowChoicesAndTheClaimWords) {
  // The ranks 2, 3 and 4 give three runs, and the third button answers "4". Screenshot checks only
  // that the picture could be saved; nothing compares it with a reference.
  Run(ClaimChowChoices, u"234", {[this] { Screenshot("claim_dialog_three_chows"); }, Tap(kFirstClaimButton + 2)});
  EXPECT_EQ(TextView(Game.ClaimDialogChoice), u"4");
  Run(ClaimWords | ClaimPenaltyOn, u"", {[this] { Screenshot("claim_dialog_claim_words"); }, Tap(kClaimCancelButton)});
  TextCopy(Game.KongChoiceTexts[0], u"&1. Red dragon");
  TextCopy(Game.KongChoiceTexts[1], u"&2. 9 Circles");
  Run(ClaimSeveralKongs, u"", {[this] { Screenshot("claim_dialog_kongs"); }, Tap(kClaimCancelButton)});
}
