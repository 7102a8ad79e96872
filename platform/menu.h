// Menus: popup menus of items (command id, text, check mark, greying),
// separators and submenus, built from menu resources or in code, changed at
// run time, and tracked at a point of the screen with the chosen command
// sent to the owner.
//
// Resource form (ResMenu, little-endian; text = uint16 length + UTF-16LE):
//   uint16 version (1), then an item list:
//   uint16 count, per item: uint16 flags (MenuItemFlags), uint32 id, text,
//   and for a MenuPopup item its own item list. Nesting stops at depth 8.
// A resource is a menu whose items are the popups (a menu bar's drop-downs,
// or a single popup that the game takes with GetSubMenu).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_geometry.h"
#include "platform/window.h"

struct ResourceModule;

using MenuHandle = uint32_t;
constexpr MenuHandle kNoMenu = 0;

enum MenuItemFlags : uint32_t {
  MenuString = 0x0, MenuGreyed = 0x1, MenuChecked = 0x8, MenuPopup = 0x10, MenuSeparator = 0x800,
};
// How an item is named in a call: by its command id or by its position.
enum MenuLookup : uint32_t { ByCommand = 0x0, ByPosition = 0x400 };

constexpr uint32_t kMenuVersion = 1;
constexpr int kMaxMenuDepth = 8;
constexpr int kMaxMenuItems = 256;
constexpr int kMenuItemNotFound = -1;

// --- building --------------------------------------------------------------------
MenuHandle CreatePopupMenu();
// Destroys the menu and its submenus.
bool DestroyMenu(MenuHandle menu);
bool IsMenu(MenuHandle menu);
// Appends an item; `flags` MenuSeparator makes a separator, MenuPopup takes
// `idOrSubmenu` as the submenu (which then belongs to this menu).
bool AppendMenuItem(MenuHandle menu, uint32_t flags, uint32_t idOrSubmenu, std::u16string_view text);
// Inserts before the item named by `before` (ByCommand or ByPosition; an item
// that does not exist appends).
bool InsertMenuItem(MenuHandle menu, uint32_t before, uint32_t lookup, uint32_t flags, uint32_t idOrSubmenu,
                    std::u16string_view text);
// Removes an item (a submenu it holds is destroyed with RemoveMenuItem but
// kept with DetachMenuItem). False when the item does not exist.
bool RemoveMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup);
bool DetachMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup);

// --- reading and changing ----------------------------------------------------------
int MenuItemCount(MenuHandle menu);  // -1 for a bad menu
// The command id at a position (0xFFFFFFFF for separators, popups, bad positions).
uint32_t MenuItemId(MenuHandle menu, int position);
MenuHandle GetSubMenu(MenuHandle menu, int position);
// The item's flags, or kMenuItemNotFound. ByCommand looks into submenus too.
int GetMenuItemFlags(MenuHandle menu, uint32_t item, uint32_t lookup);
// Each returns the previous state (MenuChecked / MenuGreyed bit) or -1 when
// the item does not exist.
int CheckMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup, bool checked);
int EnableMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup, bool enabled);
bool SetMenuItemText(MenuHandle menu, uint32_t item, uint32_t lookup, std::u16string_view text);
std::u16string GetMenuItemText(MenuHandle menu, uint32_t item, uint32_t lookup);
// The position of command `id` in this menu (not its submenus), or -1.
int FindMenuItemPosition(MenuHandle menu, uint32_t id);

// --- resources ---------------------------------------------------------------------
// A menu made from the resource form; kNoMenu when it does not read.
MenuHandle LoadMenuFromData(const uint8_t* data, size_t size);
MenuHandle LoadMenuResource(const ResourceModule* module, uint32_t id);
// The resource form of a menu description, for the compiler and tests.
struct MenuTemplateItem {
  uint32_t Flags = 0;
  uint32_t Id = 0;
  std::u16string Text;
  std::vector<MenuTemplateItem> Items;  // MenuPopup
};
std::vector<uint8_t> BuildMenuData(const std::vector<MenuTemplateItem>& items);

// --- tracking -----------------------------------------------------------------------
enum TrackFlags : uint32_t {
  TrackLeftAlign = 0x0, TrackRightAlign = 0x8, TrackTopAlign = 0x0, TrackBottomAlign = 0x20,
  TrackReturnCommand = 0x100,  // return the command instead of sending it
};
// Shows the popup at the screen point and runs until an item is chosen or
// the popup is dismissed (a tap outside, Escape, MsgCancelMode, quit). The
// chosen command goes to `owner` as MsgCommand (id, 0) unless
// TrackReturnCommand; returns the command, 0 when nothing was chosen.
uint32_t TrackPopupMenu(MenuHandle menu, uint32_t flags, int x, int y, WindowHandle owner);
// The popup window of the menu being tracked (0 when none): for tests.
WindowHandle TrackedPopupWindow();
// The screen rectangle of item `position` of the tracked popup.
Rect TrackedPopupItemRect(int position);
