// Help pages and What's This mode.
#include "shell/help.h"

#include "dialogs/message_box.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/device_files.h"
#include "platform/format.h"
#include "platform/launch.h"
#include "platform/menubar.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "shell/menus.h"
#include "shell/shell_state.h"
#include "shell/info_popup.h"
#include "view/hold_bubbles.h"
#include "shell/timers.h"
#include "storage/file_helpers.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"

namespace {

// Starts the help viewer on a page and switches What's This mode on and off. ShowHelpContents
// opens the page SetHelpFilePath has stored, so that call must come first; ShowHelpTopic builds
// its page from the language setting and the anchor in Shell.HelpTopic. Entering the mode takes
// the pen capture, mutes the sound and starts a three-second timer; EndWhatsThisMode brings back
// the volume and the "?" button.
constexpr char16_t kHelpViewer[] = u"peghelp.exe";
constexpr char16_t kCaption[] = u"Zanquil";
constexpr uint32_t kWhatsThisMs = 3000;

const char16_t* LanguageCodeForPaths() {
  return IsPlainLanguageCode(Settings.LastLang) ? Settings.LastLang : u"ENG";
}

// The "?" of the bar in view pressed (1) or released (0).
void ShowHelpButton(bool pressed) {
  const int state = pressed ? MenuBarPressed : MenuBarEnabled;
  // When the points dialog is open and none of the other dialogs is, both of its bars are set,
  // whichever is in view.
  if (Shell.PointsDialogWindow && !Shell.PreferencesSheetWindow && !Shell.NewGameDialogWindow &&
      !Shell.LanguageDialogWindow && !Shell.StatisticsDialogWindow && !Shell.RulesDialogWindow) {
    for (int bar : {BarResults, BarTools})
      if (Shell.Bars[bar]) SetMenuBarButtonState(Shell.Bars[bar], CmdWhatsThis, state);
    return;
  }
  if (WindowHandle bar = BarInView()) SetMenuBarButtonState(bar, CmdWhatsThis, state);
}

bool TableInView() { return BarInView() == Shell.Bars[BarMain]; }

}  // namespace

void SetHelpFilePath(const char16_t* languageCode) {
  const char16_t* code = IsPlainLanguageCode(languageCode) ? languageCode : u"ENG";
  FormatText(Shell.HelpFilePath, u"\\Windows\\Help\\Zanqui\\zanquice%s.htm", code);
}

void ShowHelpContents(int quickStart) {
  char16_t commandLine[kShellPathCap + 32] = {};
  FormatText(commandLine, u"%s%s", Shell.HelpFilePath, quickStart ? u"#quickstart1" : u"#Main_Contents");
  // A missing page and a viewer that does not start lead to the same message.
  if (!DevicePathExists(TextView(Shell.HelpFilePath)) || !StartDeviceProgram(kHelpViewer, TextView(commandLine))) {
    char16_t text[kUiTextCap];
    ShowSystemMessageBox(Shell.MainWindow, TextView(LoadUiString(1036, text)), kCaption, SystemMessageIconExclamation);
  }
}

void ShowHelpTopic() {
  char16_t commandLine[kShellPathCap] = {};
  FormatText(commandLine, u"file:Help\\Zanqui\\zanquice%s.htm#%s", LanguageCodeForPaths(), Shell.HelpTopic);
  StartDeviceProgram(kHelpViewer, TextView(commandLine));
}

void ShowMainHelp() { StartDeviceProgram(kHelpViewer, u"file:Help\\Zanqui\\zanquice.htm#Main_Contents"); }

void SetHelpTopic(std::u16string_view topic) { TextCopy(Shell.HelpTopic, topic); }

void EnterWhatsThisMode() {
  if (Shell.MessageBoxOpen || IsMessageBoxOpen()) return;
  SetPenCapture(Shell.MainWindow);
  // A second call while the mode is on would read the muted volume 0 and lose the player's
  // setting.
  if (!Shell.WhatsThisActive) Shell.SavedWaveVolume = GetSoundVolume();
  Shell.WhatsThisActive = 1;
  SetSoundVolume(0);
  ShowHelpButton(true);
  if (TableInView()) Shell.HelpTargetWindow = Shell.MainWindow;
  StartWhatsThisTimer(kWhatsThisMs);
}

void EndWhatsThisMode() {
  // CloseInfoTip calls this method again, but drops the popup first, so the inner call finds none
  // shown and the circle ends. That inner call has then restored the volume and cleared the flag,
  // and the next line does nothing.
  if (IsInfoTipShown()) CloseInfoTip();
  if (Shell.WhatsThisActive) SetSoundVolume(Shell.SavedWaveVolume);
  Shell.WhatsThisActive = 0;
  ShowHelpButton(false);
  if (TableInView()) Shell.HelpTargetWindow = kNoWindow;
}
