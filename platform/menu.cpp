// The menu table: menus and their items, run-time changes and the resource
// form (platform/menu.h). Tracking a popup on the screen: menu_popup.cpp.
#include "platform/menu.h"

#include <algorithm>
#include <unordered_map>

#include "platform/dialog_bytes.h"
#include "platform/resource_module.h"

namespace {

// Id and Submenu exclude each other: MakeItem fills Submenu for a popup, Id for a plain item and
// neither for a separator, so Flags must be tested before either is read.
struct MenuItemRecord {
  uint32_t Flags = 0;
  uint32_t Id = 0;
  MenuHandle Submenu = kNoMenu;
  std::u16string Text;
};

struct MenuRecord {
  std::vector<MenuItemRecord> Items;
};

// Map nodes stay put when other menus are added, so a MenuRecord pointer lasts until that menu is
// erased. Item pointers are weaker: inserting into or erasing from the same Items vector can
// invalidate them.
struct MenuTable {
  std::unordered_map<MenuHandle, MenuRecord> Menus;
  // Only counts up, so the handle of a destroyed menu is not handed out again by the next
  // creation.
  MenuHandle Next = 1;
};

MenuTable& Menus() {
  static MenuTable table;
  return table;
}

MenuRecord* FindMenu(MenuHandle menu) {
  auto it = Menus().Menus.find(menu);
  return it == Menus().Menus.end() ? nullptr : &it->second;
}

// The item named by (item, lookup): its menu and index. ByCommand searches
// the submenus depth first.
bool LocateItem(MenuHandle menu, uint32_t item, uint32_t lookup, MenuHandle* owner, size_t* index, int depth = 0) {
  MenuRecord* m = FindMenu(menu);
  // The depth limit also ends the search when menus contain each other in a ring.
  if (!m || depth > kMaxMenuDepth) return false;
  // A position refers to this menu alone; submenus are searched only for command ids.
  if (lookup & ByPosition) {
    if (item >= m->Items.size()) return false;
    *owner = menu;
    *index = item;
    return true;
  }
  for (size_t i = 0; i < m->Items.size(); ++i) {
    const MenuItemRecord& it = m->Items[i];
    // Popups and separators keep Id 0, so without the flag test a search for id 0 would hit them.
    if (!(it.Flags & (MenuPopup | MenuSeparator)) && it.Id == item) {
      *owner = menu;
      *index = i;
      return true;
    }
  }
  // Submenus come second, so a direct item wins over a nested one. With a popup holding id 7 at
  // index 0 and a plain item with id 7 at index 1, the result is this menu and index 1.
  for (size_t i = 0; i < m->Items.size(); ++i) {
    if (m->Items[i].Flags & MenuPopup) {
      MenuHandle sub = m->Items[i].Submenu;
      if (LocateItem(sub, item, lookup, owner, index, depth + 1)) return true;
    }
  }
  return false;
}

// The pointer is for immediate use, as a change to the owner's item list may move the record.
MenuItemRecord* Item(MenuHandle menu, uint32_t item, uint32_t lookup) {
  MenuHandle owner;
  size_t index;
  if (!LocateItem(menu, item, lookup, &owner, &index)) return nullptr;
  return &FindMenu(owner)->Items[index];
}

MenuItemRecord MakeItem(uint32_t flags, uint32_t idOrSubmenu, std::u16string_view text) {
  MenuItemRecord r;
  r.Flags = flags & (MenuGreyed | MenuChecked | MenuPopup | MenuSeparator);
  // A separator drops the other flags: separator, popup and checked together become a bare
  // separator, and idOrSubmenu is ignored.
  if (r.Flags & MenuSeparator) r.Flags = MenuSeparator;
  if (r.Flags & MenuPopup)
    r.Submenu = idOrSubmenu;
  else if (!(r.Flags & MenuSeparator))
    r.Id = idOrSubmenu;
  r.Text = std::u16string(text.substr(0, kMaxResourceText));
  return r;
}

bool InsertAt(MenuHandle menu, size_t index, MenuItemRecord r) {
  MenuRecord* m = FindMenu(menu);
  if (!m || m->Items.size() >= kMaxMenuItems) return false;
  // A popup must name an existing menu other than the one it goes into. On refusal the submenu is
  // left untouched and still belongs to the caller.
  if ((r.Flags & MenuPopup) && (!IsMenu(r.Submenu) || r.Submenu == menu)) return false;
  // Anything past the end appends: with 3 items, SIZE_MAX becomes index 3.
  index = std::min(index, m->Items.size());
  m->Items.insert(m->Items.begin() + static_cast<std::ptrdiff_t>(index), std::move(r));
  return true;
}

// Each item is stored as flags, id and text; a popup's own list, starting with its count, follows
// directly, which is why the reading recurses.
bool ReadItems(ResourceBytesReader& r, MenuHandle menu, int depth) {
  uint32_t count = r.U16();
  if (!r.Ok() || count > kMaxMenuItems) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t flags = r.U16();
    uint32_t id = r.U32();
    std::u16string text = r.Text();
    if (!r.Ok()) return false;
    if (flags & MenuPopup) {
      if (depth >= kMaxMenuDepth) return false;
      MenuHandle sub = CreatePopupMenu();
      // The submenu is filled before it is attached. Until the append succeeds no item refers to
      // it, so the failure branch has to destroy it here.
      if (!ReadItems(r, sub, depth + 1) || !AppendMenuItem(menu, flags, sub, text)) {
        DestroyMenu(sub);
        return false;
      }
    } else if (!AppendMenuItem(menu, flags, id, text)) {
      return false;
    }
  }
  return true;
}

void WriteItems(ResourceBytesWriter& w, const std::vector<MenuTemplateItem>& items, int depth) {
  size_t count = std::min<size_t>(items.size(), kMaxMenuItems);
  w.U16(static_cast<uint32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const MenuTemplateItem& it = items[i];
    // A popup at the deepest level is written as a plain item without its children. The flag must
    // go too, or ReadItems would take the next item for a nested list and refuse the depth.
    bool popup = (it.Flags & MenuPopup) && depth < kMaxMenuDepth;
    w.U16(popup ? it.Flags : (it.Flags & ~uint32_t(MenuPopup)));
    w.U32(it.Id);
    w.Text(it.Text);
    if (popup) WriteItems(w, it.Items, depth + 1);
  }
}

}  // namespace

MenuHandle CreatePopupMenu() {
  MenuTable& t = Menus();
  MenuHandle h = t.Next++;
  t.Menus[h] = MenuRecord{};
  return h;
}

bool DestroyMenu(MenuHandle menu) {
  MenuRecord* m = FindMenu(menu);
  if (!m) return false;
  // The items are moved out and the menu erased before the recursion, so a menu reached again
  // through its own submenus is no longer found and the recursion ends. The pointer m is dead
  // after the erase.
  std::vector<MenuItemRecord> items = std::move(m->Items);
  Menus().Menus.erase(menu);
  for (const MenuItemRecord& it : items)
    if (it.Flags & MenuPopup) DestroyMenu(it.Submenu);
  return true;
}

bool IsMenu(MenuHandle menu) { return FindMenu(menu) != nullptr; }

bool AppendMenuItem(MenuHandle menu, uint32_t flags, uint32_t idOrSubmenu, std::u16string_view text) {
  return InsertAt(menu, SIZE_MAX, MakeItem(flags, idOrSubmenu, text));
}

bool InsertMenuItem(MenuHandle menu, uint32_t before, uint32_t lookup, uint32_t flags, uint32_t idOrSubmenu,
                    std::u16string_view text) {
  MenuRecord* m = FindMenu(menu);
  if (!m) return false;
  size_t index = m->Items.size();
  if (lookup & ByPosition) {
    index = before;
  } else {
    MenuHandle owner;
    size_t at;
    // The new item goes into the menu that holds the found id, which may be a submenu. An unknown
    // id falls through to an append to the given menu.
    if (LocateItem(menu, before, ByCommand, &owner, &at)) return InsertAt(owner, at, MakeItem(flags, idOrSubmenu, text));
  }
  return InsertAt(menu, index, MakeItem(flags, idOrSubmenu, text));
}

static bool TakeItem(MenuHandle menu, uint32_t item, uint32_t lookup, bool destroySubmenu) {
  MenuHandle owner;
  size_t index;
  if (!LocateItem(menu, item, lookup, &owner, &index)) return false;
  MenuRecord* m = FindMenu(owner);
  // Copied because the erase destroys the record, while its flags and submenu are still needed
  // below.
  MenuItemRecord r = m->Items[index];
  m->Items.erase(m->Items.begin() + static_cast<std::ptrdiff_t>(index));
  if (destroySubmenu && (r.Flags & MenuPopup)) DestroyMenu(r.Submenu);
  return true;
}

bool RemoveMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup) { return TakeItem(menu, item, lookup, true); }
// The submenu of a detached popup stays alive and passes to the caller, who needs its handle from
// GetSubMenu beforehand, since only success is returned here.
bool DetachMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup) { return TakeItem(menu, item, lookup, false); }

int MenuItemCount(MenuHandle menu) {
  MenuRecord* m = FindMenu(menu);
  return m ? static_cast<int>(m->Items.size()) : -1;
}

uint32_t MenuItemId(MenuHandle menu, int position) {
  MenuRecord* m = FindMenu(menu);
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (!m || position < 0 || static_cast<size_t>(position) >= m->Items.size()) return 0xFFFFFFFF;
  const MenuItemRecord& it = m->Items[static_cast<size_t>(position)];
  return (it.Flags & (MenuPopup | MenuSeparator)) ? 0xFFFFFFFF : it.Id;
}

MenuHandle GetSubMenu(MenuHandle menu, int position) {
  MenuRecord* m = FindMenu(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->Items.size()) return kNoMenu;
  const MenuItemRecord& it = m->Items[static_cast<size_t>(position)];
  return (it.Flags & MenuPopup) ? it.Submenu : kNoMenu;
}

int GetMenuItemFlags(MenuHandle menu, uint32_t item, uint32_t lookup) {
  MenuItemRecord* it = Item(menu, item, lookup);
  return it ? static_cast<int>(it->Flags) : kMenuItemNotFound;
}

// Returns the previous MenuChecked bit, so 0 means the item was unchecked and -1 that it was not
// found.
int CheckMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup, bool checked) {
  MenuItemRecord* it = Item(menu, item, lookup);
  if (!it) return -1;
  int old = static_cast<int>(it->Flags & MenuChecked);
  it->Flags = checked ? (it->Flags | MenuChecked) : (it->Flags & ~uint32_t(MenuChecked));
  return old;
}

// The result is the old MenuGreyed bit, not the old enabled state: 0 means the item was enabled.
int EnableMenuItem(MenuHandle menu, uint32_t item, uint32_t lookup, bool enabled) {
  MenuItemRecord* it = Item(menu, item, lookup);
  if (!it) return -1;
  int old = static_cast<int>(it->Flags & MenuGreyed);
  it->Flags = enabled ? (it->Flags & ~uint32_t(MenuGreyed)) : (it->Flags | MenuGreyed);
  return old;
}

bool SetMenuItemText(MenuHandle menu, uint32_t item, uint32_t lookup, std::u16string_view text) {
  MenuItemRecord* it = Item(menu, item, lookup);
  if (!it) return false;
  it->Text = std::u16string(text.substr(0, kMaxResourceText));
  return true;
}

std::u16string GetMenuItemText(MenuHandle menu, uint32_t item, uint32_t lookup) {
  MenuItemRecord* it = Item(menu, item, lookup);
  return it ? it->Text : std::u16string();
}

// Looks at direct items only, unlike the ByCommand search, so the result is a valid position in
// this same menu.
int FindMenuItemPosition(MenuHandle menu, uint32_t id) {
  MenuRecord* m = FindMenu(menu);
  if (!m) return -1;
  for (size_t i = 0; i < m->Items.size(); ++i)
    if (!(m->Items[i].Flags & (MenuPopup | MenuSeparator)) && m->Items[i].Id == id) return static_cast<int>(i);
  return -1;
}

MenuHandle LoadMenuFromData(const uint8_t* data, size_t size) {
  ResourceBytesReader r(data, size);
  if (r.U16() != kMenuVersion || !r.Ok()) return kNoMenu;
  MenuHandle menu = CreatePopupMenu();
  // Depth starts at 1 as in BuildMenuData, so both sides cut off at the same level. A failure part
  // way discards the whole tree rather than returning a partial menu.
  if (!ReadItems(r, menu, 1)) {
    DestroyMenu(menu);
    return kNoMenu;
  }
  return menu;
}

MenuHandle LoadMenuResource(const ResourceModule* module, uint32_t id) {
  ResourceData d;
  if (!FindModuleResource(module, ResMenu, id, &d)) return kNoMenu;
  return LoadMenuFromData(d.Data, d.Size);
}

std::vector<uint8_t> BuildMenuData(const std::vector<MenuTemplateItem>& items) {
  ResourceBytesWriter w;
  w.U16(kMenuVersion);
  WriteItems(w, items, 1);
  // Bytes is a member of the local writer, so a plain return would copy it.
  return std::move(w.Bytes);
}
