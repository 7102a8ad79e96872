// The eight menu bars of the main window, the File, Game and Options menus
// with their rule-dependent items, the four popups, the drop-down
// notifications, the menu-state queries and the single-message pump.
//
// The engine's menu calls (IsMenuItemChecked, IsMenuItemPresent,
// SetMenuItemEnabled, SetMenuItemChecked, SetToolbarButtonState,
// PumpOneMessage) are declared by engine/seam_shell.h; UpdateRuleMenuItems
// by storage/seam_shell.h.
#pragma once

#include <cstdint>

#include "platform/menu.h"
#include "platform/menubar.h"
#include "platform/window.h"
#include "shell/shell_state.h"

// Menu-bar button and popup ids that are not commands of the engine's table.
enum MenuBarButtonId : int {
  BarButtonFile = 40017,
  BarButtonGame = 40014,
  BarButtonOptions = 40021,
  BarButtonCancel = 40031,
  BarButtonHide = 40034,
  PopupEndGame = 40037,
  BarButtonMore = 40042,
  BarButtonTools = 40049,
  PopupSnapshot = 40051,
  PopupResume = 40052,
  BarButtonRules = 40062,
  BarButtonScoring = 40064,
  PopupResetStatistics = 40065,
  BarButtonStatisticsTools = 40066,
  PopupDeleteAllStatistics = 40068,
  PopupDeleteStatistics = 40069,
  PopupResetColumns = 40070,
  PopupTopicHelp = 40072,
  PopupWhatsThis = 40073,
  BarButtonOk = 40078,
};

// The main window's creation: the eight bars and the popups.
void CreateMenuBars();
// Fills the main menus and adds the toolbar buttons (once).
void BuildMainMenu();
// Destroys the bars, the popups and the image lists.
void DestroyMenuBars();

// The rule-dependent items of the Game and Options menus.
void InsertRuleMenuItem(MenuHandle menu, int id);
void RemoveRuleMenuItem(MenuHandle menu, int id);
int MenuHasItem(MenuHandle menu, int id);
// Item greyed (0) or enabled (1); -1 when absent.
int IsMenuItemEnabled(int id);

// The bar in view for the window in front: which bar a dialog's "?" sits on.
WindowHandle BarInView();
// A drop-down button of a bar was pressed: opens the right popup; 1 when it
// tracked one itself.
int OnMenuBarDropDown(int buttonId, const Rect& buttonRect);
// Shows bar `index` and hides the others.
void ShowBar(int index);
// A dialog over the main window has gone: shows the bar of what stays in
// front, the open points dialog's own (it may be hidden), else the main bar.
void ShowBarAfterDialog();
