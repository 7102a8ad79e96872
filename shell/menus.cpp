// The menu bars, the main menus and their rule-dependent items, the popups,
// the drop-down notifications and the menu-state queries.
#include "shell/menus.h"
#include "shell/entry.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dialogs/seam_shell.h"
#include "engine/game_state.h"
#include "engine/rules.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control_images.h"
#include "platform/device_files.h"
#include "platform/message.h"
#include "platform/resource_module.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"

namespace {

constexpr uint32_t kPlaceholderItem = 40000;
constexpr uint32_t kOkString = 40080;
constexpr int kResumeWidth = 65;
constexpr char16_t kHelpCaption[] = u"  ? ";
constexpr int kItemTextCap = 256;
constexpr int kCaptionCap = 512;

// Ties a position in Shell.Bars to the menu-bar resource that CreateMenuBars loads into it.
struct BarResource {
  int Index;
  uint32_t Resource;
};
// There must be one entry for each bar. A bar counted in kMenuBarCount but left out here would
// leave an entry of zeros, and CreateMenuBars would then write to Shell.Bars[0] a second time.
constexpr std::array<BarResource, kMenuBarCount> kBarResources = {{
    {BarMain, 102}, {BarOkCancel, 151}, {BarResults, 159}, {BarTools, 167},
    {BarRules, 171}, {BarStatistics, 172}, {BarAbout, 162}, {BarOk, 166},
}};

// The caption of each main-menu item.
struct ItemText {
  int Id;
  uint32_t Ui;
};
// Any item added through AppendItem or ItemCaption needs a line here, or its caption is looked up
// under number 0. Two ids may share a text: CmdGoToSnapshot and PopupSnapshot both use 199.
constexpr std::array<ItemText, 40> kItemTexts = {{
    {CmdOpen, 171}, {CmdSave, 172}, {CmdSaveAs, 173}, {CmdLastPoints, 174}, {CmdRules, 175},
    {CmdStatistics, 109}, {CmdLanguage, 120}, {CmdPreferences, 176}, {CmdExit, 177},
    {CmdNewGame, 179}, {CmdEndGame, 181}, {CmdUndo, 182}, {CmdGoToSnapshot, 199}, {CmdRestartHand, 183},
    {CmdHint, 168}, {CmdPause, 184}, {CmdReady, 253},
    {CmdAnimatedDeal, 186}, {CmdShowAllHands, 187}, {CmdCompass, 188}, {CmdShowMessages, 190},
    {CmdTileSet0, 189}, {CmdTileSet1, 191}, {CmdTileSet2, 193}, {CmdDiscardsOverOpponents, 129},
    {CmdSound, 192}, {CmdAutoPlay, 194},
    {PopupResume, 148}, {PopupSnapshot, 199}, {PopupEndGame, 144},
    {PopupTopicHelp, 134}, {PopupWhatsThis, 135},
    {CmdHelpContents, 196}, {CmdQuickStart, 197}, {CmdWebSite, 140}, {CmdAbout, 198},
    {PopupDeleteAllStatistics, 157}, {PopupResetStatistics, 158}, {PopupDeleteStatistics, 159},
    {PopupResetColumns, 255},
}};

uint32_t UiNumberOf(int id) {
  for (const ItemText& t : kItemTexts)
    if (t.Id == id) return t.Ui;
  return 0;
}

// Takes a command id and goes through kItemTexts, whereas UiCaption takes the text number itself.
// The buffer starts zeroed, so it holds an empty string if nothing is written to it.
std::u16string ItemCaption(int id) {
  char16_t text[kItemTextCap] = {};
  LoadUiString(UiNumberOf(id), text);
  return std::u16string(TextView(text));
}

std::u16string UiCaption(uint32_t number) {
  char16_t text[kCaptionCap] = {};
  LoadUiString(number, text);
  return std::u16string(TextView(text));
}

// The flags let LayOutGameMenu put an item back greyed or checked as it was; other callers take
// the default.
void AppendItem(MenuHandle menu, int id, uint32_t flags = MenuString) {
  AppendMenuItem(menu, flags, static_cast<uint32_t>(id), ItemCaption(id));
}
void AppendSeparator(MenuHandle menu) { AppendMenuItem(menu, MenuSeparator, 0, u""); }

// Removes the placeholder item a menu resource carries.
void RemovePlaceholder(MenuHandle menu) { RemoveMenuItem(menu, kPlaceholderItem, ByCommand); }

// An id of 0 in the list stands for a separator. The caller owns the new menu; the three made this
// way are destroyed in DestroyMenuBars.
MenuHandle NewPopup(std::initializer_list<int> ids) {
  MenuHandle menu = CreatePopupMenu();
  for (int id : ids) {
    if (id == 0) AppendSeparator(menu);
    else AppendItem(menu, id);
  }
  return menu;
}

// The button carries CmdWhatsThis as its id, and OnMenuBarDropDown relies on that to tell it from
// the drop-downs that belong to a bar's own menu.
void AddHelpButton(WindowHandle bar) {
  if (bar == kNoWindow) return;
  MenuBarButton b;
  b.Id = CmdWhatsThis;
  b.Kind = MenuBarDropDown;
  b.Text = kHelpCaption;
  InsertMenuBarButton(bar, -1, b);
}

// Position 0 puts Resume first on the bar. Its id CmdResume is what makes OnMenuBarDropDown open
// Shell.ResumeMenu and not the help popup.
void AddResumeDropdown(WindowHandle bar) {
  if (bar == kNoWindow) return;
  MenuBarButton b;
  b.Id = CmdResume;
  b.Kind = MenuBarDropDown;
  b.Text = UiCaption(148);
  b.Width = kResumeWidth;
  InsertMenuBarButton(bar, 0, b);
}

// The first argument is an index into Shell.Bars, not a window. A bar that could not be created is
// passed over, so CreateMenuBars need not check each one.
void SetBarText(int bar, int id, uint32_t number) {
  if (Shell.Bars[bar] != kNoWindow) SetMenuBarButtonText(Shell.Bars[bar], id, UiCaption(number));
}

// A masked image list from two bitmaps of the program's resources.
ImageList* LoadToolbarImages(uint32_t bitmap, uint32_t mask) {
  ImageList* list = CreateImageList(16, 16);
  if (!list) return nullptr;
  ResourceData image, maskData;
  if (FindModuleResource(ProgramResources(), ResBitmap, bitmap, &image) &&
      FindModuleResource(ProgramResources(), ResBitmap, mask, &maskData)) {
    SurfacePtr strip(CreateSurfaceFromDib(image.Data, image.Size));
    SurfacePtr maskSurface(CreateSurfaceFromDib(maskData.Data, maskData.Size));
    if (strip) AddImageListStrip(list, strip.get(), maskSurface.get());
  }
  // A list comes back even when a bitmap was not found, only without pictures in it; null means
  // that the list itself could not be created. The caller owns it, and DestroyMenuBars releases
  // all four that are kept in Shell.
  return list;
}

constexpr int kTooltipCap = 100;

void AddImageButton(WindowHandle bar, int id, int image, int state, uint32_t tooltip) {
  MenuBarButton b;
  b.Id = id;
  b.Kind = MenuBarImage;
  b.Image = image;
  b.State = state;
  // The button has to be on the bar before its tooltip is set, since the tooltip call finds the
  // button by its id.
  InsertMenuBarButton(bar, -1, b);
  char16_t text[kTooltipCap] = {};
  LoadUiString(tooltip, text);
  SetMenuBarButtonTooltip(bar, id, TextView(text));
}

// Save and Pause start disabled and are switched later through SetToolbarButtonState, while the
// compass can be used at once. Without a main bar the function returns early, and the results bar
// gets no pictures either.
void AddMenuBarButtons() {
  WindowHandle bar = Shell.Bars[BarMain];
  if (bar == kNoWindow) return;
  Shell.ToolbarImages = LoadToolbarImages(138, 143);
  Shell.ToolbarImagesDisabled = LoadToolbarImages(142, 146);
  SetMenuBarImages(bar, Shell.ToolbarImages, Shell.ToolbarImagesDisabled);
  AddImageButton(bar, CmdSave, 0, MenuBarDisabled, 576);
  AddImageButton(bar, CmdCompass, 1, MenuBarEnabled, 577);
  AddImageButton(bar, CmdPause, 2, MenuBarDisabled, 589);
  if (WindowHandle results = Shell.Bars[BarResults]) {
    Shell.ResultsImages = LoadToolbarImages(167, 169);
    Shell.ResultsImagesDisabled = LoadToolbarImages(168, 170);
    SetMenuBarImages(results, Shell.ResultsImages, Shell.ResultsImagesDisabled);
  }
}

// --- the Game menu's rule-dependent part ----------------------------------------------------
// The group Undo, Go to snapshot, Restart hand, Hint between End game and
// Pause (with a separator on each side while it holds an item, one
// separator while it is empty), and Ready after Pause with its own
// separator. The part after End game is laid out again on each change,
// keeping each item's state.
constexpr std::array<int, 4> kGroupOrder = {CmdUndo, CmdGoToSnapshot, CmdRestartHand, CmdHint};

// Covers only the items that LayOutGameMenu places. CmdDiscardsOverOpponents also depends on a
// setting but lives in the Options menu, so the insert and remove functions treat it separately.
bool IsGameMenuRuleItem(int id) {
  for (int g : kGroupOrder)
    if (g == id) return true;
  return id == CmdReady;
}

// Reads which items are there and their state, drops all that follows End game, and appends the
// part again in fixed order. Pass 0 for adding or removing when there is none. With Undo and Hint
// present and Restart hand being added, the result is End game, separator, Undo, Restart hand,
// Hint, separator, Pause.
void LayOutGameMenu(MenuHandle menu, int adding, int removing) {
  struct Kept {
    int Id;
    bool Present;
    uint32_t Flags;
  };
  // The order here is the order on screen, and the code below relies on the positions: 0 to 3 are
  // the group, 4 is Pause and 5 is Ready. Pause starts as present because it belongs in the menu
  // under any rules.
  std::array<Kept, 6> items = {{{CmdUndo, false, 0}, {CmdGoToSnapshot, false, 0}, {CmdRestartHand, false, 0},
                                {CmdHint, false, 0}, {CmdPause, true, 0}, {CmdReady, false, 0}}};
  for (Kept& k : items) {
    const int flags = GetMenuItemFlags(menu, static_cast<uint32_t>(k.Id), ByCommand);
    if (flags != kMenuItemNotFound) {
      k.Present = true;
      // Only the greyed and checked bits are carried over. An item that is just being added keeps
      // 0, so it comes in enabled and unchecked until the caller sets its state.
      k.Flags = static_cast<uint32_t>(flags) & (MenuGreyed | MenuChecked);
    }
    if (k.Id == adding) k.Present = true;
    if (k.Id == removing) k.Present = false;
  }
  const int endGame = FindMenuItemPosition(menu, CmdEndGame);
  // End game is the anchor for the new layout. If it is not found the function leaves before
  // removing anything, so the menu stays whole.
  if (endGame < 0) return;
  while (MenuItemCount(menu) > endGame + 1) RemoveMenuItem(menu, static_cast<uint32_t>(endGame + 1), ByPosition);
  AppendSeparator(menu);
  bool group = false;
  for (size_t i = 0; i < 4; ++i) {
    if (!items[i].Present) continue;
    AppendItem(menu, items[i].Id, items[i].Flags);
    group = true;
  }
  if (group) AppendSeparator(menu);
  AppendItem(menu, CmdPause, items[4].Flags);
  if (items[5].Present) {
    AppendSeparator(menu);
    AppendItem(menu, CmdReady, items[5].Flags);
  }
}

void RedrawMainBar() {
  if (Shell.Bars[BarMain] != kNoWindow) RedrawMenuBar(Shell.Bars[BarMain]);
}

// Can be called on every settings change: inserting an item that is there, or removing one that is
// not, returns without touching the menu or redrawing the bar.
void MakePresent(int id, bool present) {
  MenuHandle menu = id == CmdDiscardsOverOpponents ? Shell.OptionsMenu : Shell.GameMenu;
  if (present) InsertRuleMenuItem(menu, id);
  else RemoveRuleMenuItem(menu, id);
}

}  // namespace

// --- creation ------------------------------------------------------------------------------

void CreateMenuBars() {
  // Shell.MainWindow must be set before this runs, as OnCreate does, because each bar is created
  // under it. A bar that fails is stored as kNoWindow and skipped by the steps below.
  for (const BarResource& b : kBarResources)
    Shell.Bars[b.Index] = CreateMenuBar(Shell.MainWindow, ProgramResources(), b.Resource);
  // The "OK" caption stays the program's own.
  const std::u16string ok = ModuleString(ProgramResources(), kOkString);
  for (int bar : {BarOkCancel, BarRules, BarStatistics, BarAbout, BarOk})
    if (Shell.Bars[bar] != kNoWindow) SetMenuBarButtonText(Shell.Bars[bar], BarButtonOk, ok);
  SetBarText(BarOkCancel, BarButtonCancel, 141);
  // These popups hang on no bar. OnMenuBarDropDown picks one of them when a help or Resume button
  // is tapped.
  Shell.DialogHelpMenu = NewPopup({PopupTopicHelp, PopupWhatsThis});
  Shell.MainHelpMenu = NewPopup({CmdHelpContents, CmdQuickStart, PopupWhatsThis, 0, CmdWebSite, 0, CmdAbout});
  SetBarText(BarResults, BarButtonHide, 142);
  Shell.ResumeMenu = NewPopup({PopupResume, PopupSnapshot, PopupEndGame});
  SetBarText(BarTools, BarButtonTools, 147);
  AddResumeDropdown(Shell.Bars[BarResults]);
  AddResumeDropdown(Shell.Bars[BarTools]);
  SetBarText(BarRules, BarButtonRules, 149);
  SetBarText(BarRules, BarButtonScoring, 150);
  SetBarText(BarStatistics, BarButtonStatisticsTools, 156);
  if (WindowHandle stats = Shell.Bars[BarStatistics]) {
    // The tools menu is part of the bar's own menu, so it is filled in place and the handle is
    // only borrowed; DestroyMenuBars clears it without destroying it.
    Shell.StatisticsToolsMenu = GetSubMenu(GetMenuBarMenu(stats), 0);
    if (Shell.StatisticsToolsMenu != kNoMenu) {
      RemovePlaceholder(Shell.StatisticsToolsMenu);
      // The casts give the braced list a single element type, which the loop needs because 0, the
      // mark for a separator, is an int and the popup ids are not.
      for (int id : {int(PopupDeleteAllStatistics), int(PopupResetStatistics), int(PopupDeleteStatistics), 0, int(PopupResetColumns)}) {
        if (id == 0) AppendSeparator(Shell.StatisticsToolsMenu);
        else AppendItem(Shell.StatisticsToolsMenu, id);
      }
    }
  }
  SetBarText(BarAbout, BarButtonMore, 146);
  // The about bar and the plain OK bar get no help button; the other six do.
  for (int bar : {BarMain, BarOkCancel, BarRules, BarStatistics, BarResults, BarTools}) AddHelpButton(Shell.Bars[bar]);
}

// Counts files only, as a folder can match the pattern too. The first match arrives with the
// opening call, so the loop counts before it asks for the next. No match gives 0.
int CountLanguageModules() {
  std::u16string pattern = std::u16string(TextView(AppPath)) + u"\\ZQLANGCE*.DLL";
  FileSearch search;
  FoundFile found;
  int count = 0;
  if (FindFirstDeviceFile(pattern, &search, &found)) {
    do {
      if (!found.IsFolder) ++count;
    } while (FindNextDeviceFile(&search, &found));
  }
  return count;
}

void BuildMainMenu() {
  // Runs once for each set of bars, since a second pass would append every item again.
  // DestroyMenuBars clears the flag. A missing main bar returns before the flag is set, so a later
  // call can still build the menu.
  if (Shell.MainMenuBuilt) return;
  WindowHandle bar = Shell.Bars[BarMain];
  if (bar == kNoWindow) return;
  Shell.MainMenuBuilt = 1;
  Shell.MainMenuHandle = GetMenuBarMenu(bar);
  // The submenus are taken by position, so the menu resource must keep File, Game and Options in
  // the order 0, 1, 2.
  Shell.FileMenu = GetSubMenu(Shell.MainMenuHandle, 0);
  Shell.GameMenu = GetSubMenu(Shell.MainMenuHandle, 1);
  Shell.OptionsMenu = GetSubMenu(Shell.MainMenuHandle, 2);
  SetMenuBarButtonText(bar, BarButtonFile, UiCaption(170));
  SetMenuBarButtonText(bar, BarButtonGame, UiCaption(178));
  SetMenuBarButtonText(bar, BarButtonOptions, UiCaption(185));

  MenuHandle file = Shell.FileMenu;
  for (int id : {CmdOpen, CmdSave, CmdSaveAs}) AppendItem(file, id);
  AppendSeparator(file);
  for (int id : {CmdLastPoints, CmdRules, CmdStatistics}) AppendItem(file, id);
  // With one language module or none there is nothing to choose between, so the item appears from
  // two modules on.
  if (CountLanguageModules() > 1) AppendItem(file, CmdLanguage);
  AppendSeparator(file);
  AppendItem(file, CmdPreferences);
  AppendSeparator(file);
  AppendItem(file, CmdExit);
  RemovePlaceholder(file);

  // Only the fixed items go in here, in the same shape that LayOutGameMenu gives for an empty
  // group: End game, separator, Pause. UpdateRuleMenuItems adds the rest according to the
  // settings.
  MenuHandle game = Shell.GameMenu;
  AppendItem(game, CmdNewGame);
  AppendItem(game, CmdEndGame);
  AppendSeparator(game);
  AppendItem(game, CmdPause);
  RemovePlaceholder(game);

  MenuHandle options = Shell.OptionsMenu;
  for (int id : {CmdAnimatedDeal, CmdShowAllHands, CmdCompass, CmdShowMessages}) AppendItem(options, id);
  AppendSeparator(options);
  for (int id : {CmdTileSet0, CmdTileSet1, CmdTileSet2}) AppendItem(options, id);
  // InsertRuleMenuItem counts on this separator coming straight after the last tile set when it
  // places CmdDiscardsOverOpponents.
  AppendSeparator(options);
  AppendItem(options, CmdSound);
  AppendSeparator(options);
  AppendItem(options, CmdAutoPlay);
  RemovePlaceholder(options);

  AddMenuBarButtons();
  // All bars start hidden, and ShowBar brings one into view when it is wanted.
  for (WindowHandle b : Shell.Bars)
    if (b != kNoWindow) ShowMenuBar(b, false);
}

// Handles are reset as they are released, so a second call finds nothing left to destroy, and the
// cleared flag lets BuildMainMenu run again for new bars.
void DestroyMenuBars() {
  for (WindowHandle& b : Shell.Bars) {
    if (b != kNoWindow && IsWindowAlive(b)) DestroyWindowRecord(b);
    b = kNoWindow;
  }
  for (MenuHandle* m : {&Shell.ResumeMenu, &Shell.DialogHelpMenu, &Shell.MainHelpMenu}) {
    DestroyMenu(*m);
    *m = kNoMenu;
  }
  // These menus belong to the bars destroyed above, so their handles are only forgotten here.
  Shell.MainMenuHandle = Shell.FileMenu = Shell.GameMenu = Shell.OptionsMenu = Shell.StatisticsToolsMenu = kNoMenu;
  // The image lists go after the bars, because the main and results bars draw their buttons from
  // them.
  for (ImageList** l : {&Shell.ToolbarImages, &Shell.ToolbarImagesDisabled, &Shell.ResultsImages,
                        &Shell.ResultsImagesDisabled}) {
    DestroyImageList(*l);
    *l = nullptr;
  }
  Shell.MainMenuBuilt = 0;
}

// --- rule-dependent items ---------------------------------------------------------------------

int MenuHasItem(MenuHandle menu, int id) {
  return GetMenuItemFlags(menu, static_cast<uint32_t>(id), ByCommand) != kMenuItemNotFound ? 1 : 0;
}

// Does nothing if the item is already there, which keeps it from appearing twice. An id that is
// not a rule item is ignored, and the bar is redrawn only after a real change.
void InsertRuleMenuItem(MenuHandle menu, int id) {
  if (menu == kNoMenu || MenuHasItem(menu, id)) return;
  if (id == CmdDiscardsOverOpponents) {
    // With the menu as BuildMainMenu leaves it, the last tile set is at 7, its separator at 8 and
    // Sound at 9. The new item goes to 7 + 2 = 9 and its own separator to 10, which moves Sound to
    // 11.
    const int tileSet = FindMenuItemPosition(menu, CmdTileSet2);
    if (tileSet < 0) return;
    // After the separator that follows the tile sets: 128, then a separator of its own.
    InsertMenuItem(menu, static_cast<uint32_t>(tileSet + 2), ByPosition, MenuString, static_cast<uint32_t>(id),
                   ItemCaption(id));
    InsertMenuItem(menu, static_cast<uint32_t>(tileSet + 3), ByPosition, MenuSeparator, 0, u"");
  } else if (IsGameMenuRuleItem(id)) {
    LayOutGameMenu(menu, id, 0);
  } else {
    return;
  }
  RedrawMainBar();
}

void RemoveRuleMenuItem(MenuHandle menu, int id) {
  if (menu == kNoMenu || !MenuHasItem(menu, id)) return;
  if (id == CmdDiscardsOverOpponents) {
    // The position is read while the item is still there. After the removal the entry that
    // followed has moved up into it: with the item at 9, the separator from 10 is now at 9.
    const int at = FindMenuItemPosition(menu, static_cast<uint32_t>(id));
    RemoveMenuItem(menu, static_cast<uint32_t>(id), ByCommand);
    // The second removal must not hit a real item, so it requires an entry without a command id
    // that opens no submenu.
    if (at >= 0 && MenuItemId(menu, at) == 0xFFFFFFFFu && GetSubMenu(menu, at) == kNoMenu)
      RemoveMenuItem(menu, static_cast<uint32_t>(at), ByPosition);
  } else if (IsGameMenuRuleItem(id)) {
    LayOutGameMenu(menu, 0, id);
  } else {
    return;
  }
  RedrawMainBar();
}

// Each item is put in or taken out first and given its state afterwards, because the state is set
// by looking the item up by id. Go to snapshot, Undo, Hint and Ready are greyed on each call, even
// if they were enabled before, so code that wants them enabled must do so after this.
void UpdateRuleMenuItems() {
  if (Shell.GameMenu == kNoMenu) return;
  MakePresent(CmdRestartHand, Settings.AllowRestart != 0);
  MakePresent(CmdGoToSnapshot, Settings.AllowRestart != 0);
  if (Settings.AllowRestart) {
    // Restart hand follows the game directly: enabled while a game is in progress, greyed
    // otherwise.
    SetMenuItemEnabled(CmdRestartHand, Game.NoGameInProgress ? 0 : 1);
    SetMenuItemEnabled(CmdGoToSnapshot, 0);
  }
  MakePresent(CmdUndo, Settings.AllowUndo != 0);
  if (Settings.AllowUndo) SetMenuItemEnabled(CmdUndo, 0);
  MakePresent(CmdHint, Settings.AllowHints != 0);
  if (Settings.AllowHints) SetMenuItemEnabled(CmdHint, 0);
  MakePresent(CmdReady, Settings.Rules.ReadyHand != 0);
  if (Settings.Rules.ReadyHand) SetMenuItemEnabled(CmdReady, 0);
  // Only the value 1 brings the item in; any other value of ShowDiscarded, non-zero ones included,
  // takes it out.
  MakePresent(CmdDiscardsOverOpponents, Settings.ShowDiscarded == 1);
  if (Settings.ShowDiscarded == 1) SetMenuItemEnabled(CmdDiscardsOverOpponents, Game.NoGameInProgress ? 0 : 1);
}

// --- item states ------------------------------------------------------------------------------

int IsMenuItemChecked(int commandId) {
  const int flags = GetMenuItemFlags(Shell.MainMenuHandle, static_cast<uint32_t>(commandId), ByCommand);
  // The not-found value is tested before the bits, so that it is not read as a set of flags. An
  // absent item counts as unchecked.
  return flags != kMenuItemNotFound && (flags & MenuChecked) ? 1 : 0;
}

int IsMenuItemPresent(int commandId) { return MenuHasItem(Shell.MainMenuHandle, commandId); }

// Gives 1 for enabled, 0 for greyed and -1 for an item that is not in the menu. As -1 also passes
// a plain truth test, compare with 1 when only an enabled item will do.
int IsMenuItemEnabled(int id) {
  const int flags = GetMenuItemFlags(Shell.MainMenuHandle, static_cast<uint32_t>(id), ByCommand);
  if (flags == kMenuItemNotFound) return -1;
  return (flags & MenuGreyed) ? 0 : 1;
}

void SetMenuItemEnabled(int commandId, int enabled) {
  EnableMenuItem(Shell.MainMenuHandle, static_cast<uint32_t>(commandId), ByCommand, enabled != 0);
}

void SetMenuItemChecked(int commandId, int checked) {
  CheckMenuItem(Shell.MainMenuHandle, static_cast<uint32_t>(commandId), ByCommand, checked != 0);
}

// Looks at the main and results bars only, and sets the button on each one that has it. An id with
// no button on either is ignored.
void SetToolbarButtonState(int commandId, int state) {
  for (WindowHandle bar : {Shell.Bars[BarMain], Shell.Bars[BarResults]})
    if (bar != kNoWindow && HasMenuBarButton(bar, commandId)) SetMenuBarButtonState(bar, commandId, state);
}

// The waits and animations keep the main window's accelerators, so Ctrl+Q
// asks its question there too.
int PumpOneMessage() {
  Message m;
  // If no message was taken, PumpNextMessage decides the result; otherwise the message is
  // dispatched here and the result is 1.
  if (!TakeMessage(&m)) return PumpNextMessage();
  DispatchWithAccelerators(m);
  return 1;
}

// --- bars in view and drop-downs ----------------------------------------------------------------

void ShowBar(int index) {
  if (index < 0 || index >= kMenuBarCount || Shell.Bars[index] == kNoWindow) return;
  // Remembers which of its two bars the points dialog last used, so that ShowBarAfterDialog can
  // bring back the same one when a dialog over it closes.
  if (index == BarResults || index == BarTools) Shell.PointsDialogBar = index;
  ShowMenuBar(Shell.Bars[index], true);
}

// Call with non-zero when a box opens and with 0 when it closes, in pairs. Only the change between
// no box and one box touches the bars: counts of 0, 1, 2, 1, 0 disable them at the first step and
// enable them at the last. A surplus close stays at 0.
void HoldMenuBarsForBox(int boxUp) {
  static int boxes = 0;
  const int was = boxes;
  boxes = boxUp ? boxes + 1 : std::max(0, boxes - 1);
  if ((was == 0) == (boxes == 0)) return;  // a box over a box, or one gone from under another
  for (WindowHandle bar : Shell.Bars)
    if (bar != kNoWindow && IsWindowAlive(bar)) EnableWindowInput(bar, boxes == 0);
}

// The handle can outlast its window, so the window is also checked for being alive before the
// points dialog's bar is chosen over the main one.
void ShowBarAfterDialog() {
  const bool points = Shell.PointsDialogWindow != kNoWindow && IsWindowAlive(Shell.PointsDialogWindow);
  ShowBar(points ? Shell.PointsDialogBar : BarMain);
}

// The bar is worked out from the dialogs that are open, and the order of the tests decides when
// several are. The points dialog comes last because the others can stand over it; its two bars are
// told apart by whether the tools bar is shown.
WindowHandle BarInView() {
  if (Shell.PreferencesSheetWindow || Shell.NewGameDialogWindow || Shell.LanguageDialogWindow)
    return Shell.Bars[BarOkCancel];
  if (Shell.StatisticsDialogWindow) return Shell.Bars[BarStatistics];
  if (Shell.RulesDialogWindow) return Shell.Bars[BarRules];
  if (Shell.PointsDialogWindow) {
    if (Shell.Bars[BarTools] != kNoWindow && IsWindowShown(Shell.Bars[BarTools])) return Shell.Bars[BarTools];
    return Shell.Bars[BarResults];
  }
  return Shell.Bars[BarMain];
}

int OnMenuBarDropDown(int buttonId, const Rect& buttonRect) {
  MenuHandle popup = kNoMenu;
  // While the points dialog exists, any drop-down other than Resume opens the dialog help.
  // Otherwise the help button opens the full help menu only when the main bar is the one in view.
  if (Shell.PointsDialogWindow) {
    popup = buttonId == CmdResume ? Shell.ResumeMenu : Shell.DialogHelpMenu;
  } else if (buttonId != CmdWhatsThis) {
    return 0;  // File, Game, Options and the statistics tools belong to their bar
  } else if (BarInView() != Shell.Bars[BarMain]) {
    popup = Shell.DialogHelpMenu;
  } else {
    popup = Shell.MainHelpMenu;
  }
  if (popup == kNoMenu) return 0;
  // The popup's bottom edge sits one pixel above the button, so a button top of 300 gives 299 and
  // the menu opens upwards. The main window is its owner, so the chosen item comes back as a
  // command to MainWndProc and from there to RunCommand.
  TrackPopupMenu(popup, TrackLeftAlign | TrackBottomAlign, buttonRect.Left, buttonRect.Top - 1, Shell.MainWindow);
  return 1;
}
