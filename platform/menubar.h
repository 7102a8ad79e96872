// The bottom menu bar: a strip of buttons at the foot of the screen (the
// last 26 pixels), owned by a window that gets its commands. Buttons show a
// text or an image; a drop-down button opens a popup menu above itself; a
// check button stays pressed until pressed again. Several bars may exist
// for one owner; ShowMenuBar shows one and hides the owner's others.
//
// Button states: 0 disabled, 4 enabled, 5 enabled and pressed (checked).
// A tap on an enabled button sends the owner MsgCommand (id, 0). A drop-down
// button first sends MsgNotify (MenuBarNotifyDropDown); when the owner
// answers 0 and the button has a popup of the bar's own menu, the bar tracks
// that popup with its bottom edge one pixel above the button and its left
// edge at the button's, and the chosen command goes to the owner.
//
// A button may carry a tooltip (platform/tooltip.h): with the stylus held
// on it, or a desktop mouse resting over it, for kTooltipDelayMs, the tip
// shows above the bar; it goes when the pen moves off the button or comes
// up, when the mouse leaves the button, and when the bar hides. The tip
// never changes what the tap does, and disabled buttons show theirs too.
//
// Resource form (ResMenuBar, little-endian; text = uint16 length + UTF-16LE):
//   uint16 version (1), uint32 menu id (a ResMenu whose popups the drop-down
//   buttons take in order; 0: none), uint16 button count, per button:
//   uint32 id, uint16 kind, int16 image, uint16 state, uint16 width (0:
//   fit the caption), text caption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw_geometry.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/window.h"

struct ImageList;
struct ResourceModule;

constexpr int kMenuBarHeight = 26;
constexpr uint32_t kMenuBarVersion = 1;
constexpr int kMaxMenuBarButtons = 16;
inline constexpr std::u16string_view kMenuBarClass = u"MenuBar";

enum MenuBarButtonKind : uint32_t { MenuBarText = 0, MenuBarImage = 1, MenuBarDropDown = 2, MenuBarCheck = 3 };
enum MenuBarButtonState : int { MenuBarDisabled = 0, MenuBarEnabled = 4, MenuBarPressed = 5 };

struct MenuBarButton {
  int Id = 0;
  uint32_t Kind = MenuBarText;
  int Image = -1;  // image buttons
  int State = MenuBarEnabled;
  int Width = 0;   // pixels; 0: fit the caption (or the image)
  std::u16string Text;
  MenuHandle Popup = kNoMenu;  // drop-down buttons: the bar's popup, or none
};

constexpr int kMenuBarNotifyDropDown = -710;
struct NotifyMenuBarDropDown {
  NotifyHeader Header;
  int ButtonId = 0;
  Rect ButtonRect;  // screen coordinates
};

// --- resources --------------------------------------------------------------------
struct MenuBarTemplate {
  uint32_t MenuId = 0;
  std::vector<MenuBarButton> Buttons;  // Popup is not stored
};
bool ReadMenuBarTemplate(const uint8_t* data, size_t size, MenuBarTemplate* out);
std::vector<uint8_t> BuildMenuBarData(const MenuBarTemplate& bar);

// --- bars ---------------------------------------------------------------------------
// A hidden bar for `owner` from bar resource `id` of `module` (its menu from
// the same module); 0 when the resource is missing or unreadable.
WindowHandle CreateMenuBar(WindowHandle owner, const ResourceModule* module, uint32_t id);
WindowHandle CreateMenuBarFromTemplate(WindowHandle owner, const MenuBarTemplate& bar, MenuHandle menu);
// The bar's menu (its drop-downs' popups), owned by the bar.
MenuHandle GetMenuBarMenu(WindowHandle bar);
// Shows the bar and hides the owner's other bars, or hides it.
bool ShowMenuBar(WindowHandle bar, bool show);
// The owner's visible bar, or 0.
WindowHandle VisibleMenuBar(WindowHandle owner);

int MenuBarButtonCount(WindowHandle bar);
// The id of the button at `index` (from the left), or -1.
int GetMenuBarButtonId(WindowHandle bar, int index);
// Inserts before position `before` (-1: the end).
bool InsertMenuBarButton(WindowHandle bar, int before, const MenuBarButton& button);
bool DeleteMenuBarButton(WindowHandle bar, int id);
bool HasMenuBarButton(WindowHandle bar, int id);
int GetMenuBarButtonState(WindowHandle bar, int id);  // -1 when absent
bool SetMenuBarButtonState(WindowHandle bar, int id, int state);
bool SetMenuBarButtonText(WindowHandle bar, int id, std::u16string_view text);
std::u16string GetMenuBarButtonText(WindowHandle bar, int id);
bool SetMenuBarButtonWidth(WindowHandle bar, int id, int width);
bool SetMenuBarButtonPopup(WindowHandle bar, int id, MenuHandle popup);
// The button's tooltip (cut to kMaxTooltipText; empty: none). Tooltips are
// not part of the resource form; a deleted button's goes with it.
bool SetMenuBarButtonTooltip(WindowHandle bar, int id, std::u16string_view text);
std::u16string GetMenuBarButtonTooltip(WindowHandle bar, int id);
// The button's rectangle on the screen. Buttons keep their widths while the
// bar has room; past the screen's width they give up their spare room so
// that each stays whole on the screen.
bool GetMenuBarButtonRect(WindowHandle bar, int id, Rect* screenRect);
// Images of image buttons, normal and disabled (not owned; may be null).
bool SetMenuBarImages(WindowHandle bar, const ImageList* normal, const ImageList* disabled);
// Redraws the bar (after its menu changed).
void RedrawMenuBar(WindowHandle bar);
