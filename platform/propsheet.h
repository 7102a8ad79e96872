// The modeless property sheet: a full-screen window with a row of page tabs
// along its foot and one page (a child dialog) shown at a time. Pages are
// made when first shown and kept while the sheet lives.
//
// Pages hear of the sheet through MsgNotify (lParam NotifySheet*):
//   SheetNotifySetActive   the page is shown
//   SheetNotifyKillActive  the page is to be left; answer non-zero to refuse
//                          (the page stays)
//   SheetNotifyApply       OK was pressed; each page made so far hears it in
//                          page order; answer SheetApplyInvalid (the sheet goes
//                          to that page) or SheetApplyInvalidStay (it stays
//                          where it is) to refuse, and the sheet stays open
//   SheetNotifyReset       the sheet is cancelled
//   SheetNotifyHelp        the help button
//   SheetNotifyQueryCancel Cancel was pressed; non-zero refuses
// The shown page gets MsgActivate as the sheet does (wParam 1 active, 0
// not; lParam the other window): when the sheet is activated or
// deactivated (also by the program's losing the system focus, and on its
// way out), and when another page is shown while the sheet is active (the
// old page is deactivated first, lParam the new one; then the new page is
// activated, lParam the old one). A page takes and gives back its hot keys
// there.
// OK (the top strip's OK, Enter, or SheetPressButton) first asks the current
// page to leave, then applies; when every page took it the sheet destroys
// itself. A page may destroy the sheet inside its own apply handler: the
// sheet stops at once and nothing touches the dead windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_template.h"
#include "platform/message.h"
#include "platform/window.h"

struct ResourceModule;
struct Surface;

constexpr int kMaxSheetPages = 16;
constexpr int kSheetTabHeight = 20;

struct PropertySheetPage {
  const ResourceModule* Module = nullptr;  // the template's module ...
  uint32_t TemplateId = 0;
  const DialogTemplate* Template = nullptr;  // ... or a template in memory (used when set)
  std::u16string Title;
  DialogProcedure Procedure = nullptr;
  intptr_t Param = 0;  // the page's MsgInitDialog lParam
  bool HasHelp = false;
};

// Events of the creation callback.
enum SheetCallbackEvent : int {
  SheetCallbackInitialized = 1,  // data 0; the sheet's window exists
  SheetCallbackPreCreate = 2,    // data: DialogTemplate* of the sheet, which may be changed
  SheetCallbackGetVersion = 5,   // the answer is kept and ignored
};
using SheetCallback = int (*)(WindowHandle sheet, int event, intptr_t data);

constexpr uint32_t SheetNoApplyButton = 0x80;
constexpr uint32_t SheetUseCallback = 0x100;
constexpr uint32_t SheetHasHelp = 0x200;
constexpr uint32_t SheetModeless = 0x400;
constexpr uint32_t SheetMaximize = 0x2000;

struct PropertySheetInfo {
  WindowHandle Owner = kNoWindow;
  std::u16string Caption;
  const Surface* Icon = nullptr;  // accepted; the device shows none
  std::vector<PropertySheetPage> Pages;
  int StartPage = 0;
  uint32_t Flags = SheetModeless;
  SheetCallback Callback = nullptr;
};

enum SheetNotifyCode : int {
  SheetNotifySetActive = -200, SheetNotifyKillActive = -201, SheetNotifyApply = -202, SheetNotifyReset = -203,
  SheetNotifyHelp = -205, SheetNotifyQueryCancel = -209,
};
constexpr intptr_t SheetApplyNoError = 0;
constexpr intptr_t SheetApplyInvalid = 1;
constexpr intptr_t SheetApplyInvalidStay = 2;
struct NotifySheet {
  NotifyHeader Header;  // From: the sheet
  intptr_t Param = 0;
};

enum SheetButton : int { SheetButtonOk = 1, SheetButtonCancel = 2, SheetButtonApply = 3, SheetButtonHelp = 4 };

enum SheetMessage : uint32_t {
  SheetSetCurSel = 0x0700,     // wParam page index -> 1, or 0 when the page refused to be left
  SheetGetCurSel = 0x0701,
  SheetPressButton = 0x0702,   // wParam SheetButton
  SheetGetCurrentPage = 0x0703,// -> the shown page's window (0 once the sheet is finished)
  SheetGetPage = 0x0704,       // wParam index -> the page's window, 0 when not made yet
  SheetGetPageCount = 0x0705,
};

// Creates the sheet (always modeless: the caller pumps messages) with its
// start page shown; 0 when no page can be made.
WindowHandle CreatePropertySheet(const PropertySheetInfo& info);
bool IsPropertySheet(WindowHandle window);
