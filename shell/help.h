// Help and What's This: the help page of the language in use opened at an
// anchor in the desktop's viewer, and the mode that turns the next tap into
// a request for the information popup.
#pragma once

#include <string_view>

// HelpFilePath from the language code (a code that is not three letters is
// not used: the English page is named instead).
void SetHelpFilePath(const char16_t* languageCode);
// Commands 160 (0) and 161 (1): the contents or the quick start.
void ShowHelpContents(int quickStart);
// Command 40072 and the dialogs' help requests: HelpTopic of the window in front.
void ShowHelpTopic();
// F1 on the main window.
void ShowMainHelp();
// Sets the anchor of the window in front ("" for the table).
void SetHelpTopic(std::u16string_view topic);

void EnterWhatsThisMode();
void EndWhatsThisMode();
