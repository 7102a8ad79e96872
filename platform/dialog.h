// Dialogs: windows made from templates with their controls, the dialog
// procedure that the game writes for each, modal and modeless running, dialog
// units, and the dialog manager (Enter, Escape, Tab, item access).
//
// Creation makes the dialog window (top-level, owned by `owner`; a child
// when the template has StyleChild, as property-sheet pages do), each
// control as a child window in template order (a control whose class is not
// registered, or whose creation is refused, becomes a plain static with its
// text), sends MsgInitDialog (wParam
// the first tab-stop control, lParam the init parameter) and returns. When
// the procedure answers the init message with non-zero, the first tab stop
// takes the focus. Dialog procedures answer 0 for what they leave to the
// default handling; MsgNotify and MsgDialogCode take their answer from
// SetDialogResult when the procedure called it, else from its return value.
//
// Default handling: MsgClose sends IDCANCEL as a command; the background is
// the window colour; keys reach the dialog manager.
//
// The dialog manager (HandleDialogKey, used by the controls for the keys they
// do not want and by the dialog itself): Enter and the action key press the
// focused push button, else send the default button's command (a
// ButtonDefault push button, or the one set with SetDefaultDialogButton), else
// IDOK; an owner-drawn button is no push button here (it answers the query
// with DialogIsButton only), so Enter on it is the dialog's default command.
// Escape sends IDCANCEL; Tab and Shift+Tab move the focus between the
// visible, enabled tab stops; F1 sends the help request (MsgHelp) to the focus
// control, which passes it on to its dialog. Before Enter, Escape, Tab and the
// arrows are handled, the focus control and then the dialogs around it (a
// property-sheet page, then the dialog) are asked with MsgDialogCode whether
// they want the key (DialogWants* bits); the dialogs' answers count only for
// those bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog_template.h"
#include "platform/draw_geometry.h"
#include "platform/message.h"
#include "platform/window.h"

struct Font;
struct ResourceModule;

using DialogProcedure = intptr_t (*)(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Dialog style bits (the dialog class's own low bits, and the top bit).
constexpr uint32_t DialogPopup = 0x80000000; // a top-level window (the default without StyleChild)
constexpr uint32_t DialogCentreStyle = 0x0800; // centred on the screen below the top strip
constexpr uint32_t DialogControlParent = 0x0400; // Tab walks into child dialogs
constexpr uint32_t DialogContextHelp = 0x2000;
constexpr uint32_t DialogFullScreen = 0x0100; // fills the screen below the top strip

// MsgDialogCode answers.
enum DialogCodeBits : uint32_t {
  DialogWantsArrows = 0x1, DialogWantsTab = 0x2, DialogWantsAllKeys = 0x4, DialogWantsEnter = 0x8,
  DialogWantsChars = 0x80, DialogIsButton = 0x2000, DialogIsDefaultButton = 0x10, DialogIsPlainButton = 0x20,
  DialogIsRadio = 0x40, DialogIsStatic = 0x100,
};

// Dialog messages (class codes).
enum DialogMessage : uint32_t {
  DialogGetDefaultId = 0x0600,  // -> MakeParam(id, 0x534B) when one is set, else 0
  DialogSetDefaultId = 0x0601,  // wParam the id
  DialogNextControl = 0x0602,   // wParam 0 next, 1 previous (lParam 0), or the control (lParam 1)
};

// --- creation and running -------------------------------------------------------------
WindowHandle CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, WindowHandle owner,
                                      DialogProcedure procedure, intptr_t initParam = 0);
// Template `id` of `module`; 0 when it is missing or unreadable.
WindowHandle CreateDialogFromModule(const ResourceModule* module, uint32_t id, WindowHandle owner,
                                    DialogProcedure procedure, intptr_t initParam = 0);
// Runs the dialog modally: the owner is disabled, messages are pumped until
// EndModalDialog is called (or the dialog is destroyed, or quit is pending),
// then the owner is enabled again and activated. Returns the end value (-1
// when the dialog could not be made, IDCANCEL when it died unended).
intptr_t RunModalDialogTemplate(const DialogTemplate& dialogTemplate, WindowHandle owner,
                                DialogProcedure procedure, intptr_t initParam = 0);
intptr_t RunModalDialog(const ResourceModule* module, uint32_t id, WindowHandle owner, DialogProcedure procedure,
                        intptr_t initParam = 0);
// Ends a modal dialog (its window is destroyed when its loop ends) or
// destroys a modeless one. False for a window that is not a dialog.
bool EndModalDialog(WindowHandle dialog, intptr_t result);
bool IsDialogWindow(WindowHandle window);
// The id of the template resource the dialog was made from; 0 for a
// template built in code and for a window that is not a dialog.
uint32_t DialogTemplateId(WindowHandle dialog);
DialogProcedure GetDialogProcedure(WindowHandle dialog);

// The answer of MsgNotify and MsgDialogCode (see above); returns the old one.
intptr_t SetDialogResult(WindowHandle dialog, intptr_t result);

// --- dialog units ------------------------------------------------------------------------
// Base units of the dialog's font: x = average character width, y = line
// height; x pixels = units * baseX / 4, y pixels = units * baseY / 8. The
// default font (Tahoma 8) has the device's 6 x 13 whatever face stands in
// for it, so 160 units are the 240-pixel screen's width.
bool GetDialogBaseUnits(WindowHandle dialog, int* baseX, int* baseY);
// Converts a rectangle in dialog units to pixels in place.
bool MapDialogRect(WindowHandle dialog, Rect* rect);
Font* DialogFont(WindowHandle dialog);

// --- items --------------------------------------------------------------------------------
// Ids compare as 16-bit values: 0xFFFF finds a control whose template
// stores -1, and -1 one made with 0xFFFF.
WindowHandle GetDialogItem(WindowHandle dialog, int id);
intptr_t SendDialogItemMessage(WindowHandle dialog, int id, uint32_t message, uintptr_t wParam, intptr_t lParam);
bool SetDialogItemText(WindowHandle dialog, int id, std::u16string_view text);
size_t GetDialogItemText(WindowHandle dialog, int id, char16_t* buf, size_t cap);
std::u16string DialogItemText(WindowHandle dialog, int id);
// Reads the item's text as a number (leading and trailing spaces allowed; a
// leading '-' only when isSigned). *ok is false for an empty text, other
// characters or a value out of 32 bits; the result is then 0.
uint32_t GetDialogItemNumber(WindowHandle dialog, int id, bool* ok, bool isSigned);
bool SetDialogItemNumber(WindowHandle dialog, int id, uint32_t value, bool isSigned);
// Check states 0, 1, 2 of a check box or radio button.
int IsDialogButtonChecked(WindowHandle dialog, int id);
bool CheckDialogButton(WindowHandle dialog, int id, int state);
// Checks `id` and unchecks the other buttons first ... last.
bool CheckRadioButton(WindowHandle dialog, int first, int last, int id);
bool SetDefaultDialogButton(WindowHandle dialog, int id);
// The next (or previous) visible, enabled tab stop after `from` (0: the
// first or last), wrapping around; 0 when there is none.
WindowHandle NextDialogTabItem(WindowHandle dialog, WindowHandle from, bool previous);
// The dialog a control belongs to (itself for a dialog), or 0.
WindowHandle DialogOfControl(WindowHandle control);

// The dialog manager: handles the key message when it is one of the
// dialog's keys; true when handled.
bool HandleDialogKey(WindowHandle dialog, const Message& m);
// For a window procedure of the program's own inside a dialog: hands a key
// down or character message to the dialog manager of the window's dialog
// (the platform's controls do this for the keys they do not take); true
// when the dialog took it.
bool ForwardKeyToDialog(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// --- the device shell's dialog services ----------------------------------------------------
enum FullScreenFlags : uint32_t {
  FullScreenDoneButton = 0x1,  // the top strip's OK button ends the dialog with IDOK
  FullScreenSize = 0x2,        // the dialog fills the screen below the top strip
  FullScreenSipDown = 0x4,     // accepted; the input panel is only a flag here
};
// The device's full-screen initialisation: sizes the dialog to the screen
// below the top strip (and above the menu bar when one is shown) and makes
// the strip's OK button (command 1) end it.
bool InitFullScreenDialog(WindowHandle dialog, uint32_t flags);
// The soft input panel is a flag with no effect.
void SetInputPanelShown(bool shown);
bool IsInputPanelShown();

// --- modal loops ------------------------------------------------------------------------
// One wait of a modal loop (modal dialogs, message boxes, popup menus, file
// dialogs) that found nothing to do: presents the screen and waits for input
// or the next timer. On the headless backend the idle script has its turn
// first (tests inject their taps there); false when nothing can ever arrive
// (headless: no timer and the script did nothing), and the loop then gives up
// as if cancelled.
bool WaitInModalLoop();
