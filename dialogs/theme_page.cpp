// The theme page (dialogs/theme_page.h): the theme table built from the
// plug-in files, the picture, the sound rows with the file combo and the
// browse button, and playing a row's sound.
#include "dialogs/theme_page.h"

#include <algorithm>

#include "dialogs/description_dialog.h"
#include "dialogs/list_views.h"
#include "dialogs/preferences_sheet.h"
#include "dialogs/seam_shell_preferences.h"
#include "engine/game_state.h"
#include "engine/seam_shell.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/device_files.h"
#include "platform/device_module.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/format.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/resource_module.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/file_helpers.h"
#include "storage/seam_shell.h"
#include "storage/settings.h"
#include "storage/storage_state.h"
#include "storage/themes.h"
#include "view/theme.h"
#include "view/view_state.h"

namespace {

// Fills the theme page and carries out its commands on shared state: ThemeTable, with the built-in
// theme at index 0, and Prefs, with the chosen index and the sound folder. InitThemePage comes
// first, because the theme combo's item data and Prefs.SelectedTheme are indexes into the table it
// builds. Commands and list notifications then lead to the helpers, which take the selected row
// and the file combo's choice and write a path into the theme's SoundPaths. An empty path there
// means the theme's own sound, and the row's image (1 or 0) has to be kept in step with it.
constexpr uint32_t kPluginFailedText = 456;
constexpr uint32_t kSoundMissingText = 457;
constexpr uint32_t kOwnSoundText = 458;
constexpr uint32_t kThemePictureBitmap = 128;
constexpr uint32_t kUsesSoundModuleText = 116;
constexpr char16_t kBuiltInTheme[] = u"Zanquil";
constexpr size_t kRowLabelCap = 41;
constexpr size_t kMessageCap = 600;

WindowHandle Item(WindowHandle page, int id) { return GetDialogItem(page, id); }

// Null when the index lies outside the table. The pointer leads into ThemeTable, so it must not be
// kept across BuildThemeTable, which clears and refills it.
ThemeRecord* SelectedEntry() {
  if (Prefs.SelectedTheme < 0 || static_cast<size_t>(Prefs.SelectedTheme) >= ThemeTable.size()) return nullptr;
  return &ThemeTable[static_cast<size_t>(Prefs.SelectedTheme)];
}

// The result indexes SoundPaths, so a row beyond the sound slots counts as no selection.
int SelectedRow(WindowHandle page) {
  const int row = FindSelectedListItem(Item(page, SoundList));
  return row >= 0 && row < kThemeSoundCount ? row : -1;
}

void ShowNotice(std::u16string_view text) {
  ShowSystemMessageBox(0, text, kBuiltInTheme, MbIconStop);
}

void ShowFormatted(uint32_t number, std::u16string_view argument) {
  char16_t format[kUiTextCap], text[kMessageCap];
  LoadUiString(number, format);
  FormatText(text, TextView(format), argument);
  ShowNotice(TextView(text));
}

// The folder of a path (up to its last backslash), or the empty view.
std::u16string_view FolderOf(std::u16string_view path) {
  // For "D:\Wav\gong.wav" this gives "D:\Wav". The result is a view into path and lasts no longer
  // than the text behind it.
  const size_t slash = TextFindLast(path, u'\\');
  return slash == TextNotFound ? std::u16string_view() : path.substr(0, slash);
}

void FillSoundFileCombo(WindowHandle page) {
  WindowHandle combo = Item(page, SoundFileCombo);
  SendWindowMessage(combo, ListResetContent, 0, 0);
  char16_t own[kUiTextCap];
  LoadUiString(kOwnSoundText, own);
  // Added before the files, because PlayRowSound and ChooseSoundFile take index 0 for the theme's
  // own sound.
  ListAdd(combo, TextView(own));
  FileSearch search;
  FoundFile found;
  const std::u16string pattern = std::u16string(TextView(Prefs.SoundFolder)) + u"\\*.wav";
  for (bool more = FindFirstDeviceFile(pattern, &search, &found); more; more = FindNextDeviceFile(&search, &found)) {
    // The pattern also matches a folder whose name ends in .wav, so folders are left out here.
    if (!found.IsFolder) ListAdd(combo, TextView(found.Name));
  }
}

void ShowRowImages(WindowHandle page) {
  const ThemeRecord* theme = SelectedEntry();
  WindowHandle list = Item(page, SoundList);
  for (int row = 0; row < kThemeSoundCount; ++row) {
    SetListItemImage(list, row, theme && theme->SoundPaths[row][0] ? 1 : 0);
  }
}

// A module for the entry's sounds or picture: the loaded theme when it is the
// one in use, else its file (freed by the caller through *owned).
const ResourceModule* EntryModule(const ThemeRecord& entry, ResourceModulePtr* owned) {
  // A ResDll of 0 marks the built-in theme, whose resources are in the program itself.
  if (entry.ResDll == 0) return ProgramResources();
  if (entry.ResDll == CurrentResDll && View.ThemeModule) return View.ThemeModule;
  // The caller's owned pointer keeps this module loaded, so the returned pointer is good only as
  // long as owned is. It is null when the file cannot be loaded.
  owned->reset(LoadDeviceResourceModule(TextView(entry.PluginPath)));
  return owned->get();
}

void PlayRowSound(WindowHandle page) {
  const int row = SelectedRow(page);
  const ThemeRecord* theme = SelectedEntry();
  if (row < 0 || !theme) return;
  WindowHandle combo = Item(page, SoundFileCombo);
  const intptr_t shown = ListSelection(combo);
  // Covers both the first entry and no selection at all (-1): either way the theme's own sound is
  // looked up by its resource number.
  if (shown <= 0) {
    const int id = SoundIdForRow(row);
    if (id < 0) return;
    const bool inUse = TextEqual(TextView(theme->Name), TextView(Settings.LastTheme));
    ResourceModulePtr owned;
    const ResourceModule* module = nullptr;
    if (inUse) {
      // The theme in use has its modules loaded already, so nothing is opened. The built-in theme,
      // or one that relies on the sound module, takes its waves from WaveModule, any other from
      // its own module.
      module = Prefs.SelectedTheme == 0 || View.ThemeUsesSoundModule ? View.WaveModule : View.ThemeModule;
    } else {
      char16_t path[kDevicePathMax];
      bool useWave = theme->ResDll == 0;
      if (!useWave) {
        owned.reset(LoadDeviceResourceModule(TextView(theme->PluginPath)));
        char16_t flag[11] = {};
        LoadModuleString(owned.get(), kUsesSoundModuleText, flag, 11);
        // A plug-in says through this string whether its sounds are in ZQWAVE.DLL ("1") or in its
        // own file.
        useWave = TextView(flag) == u"1";
      }
      if (useWave) {
        FormatText(path, u"%s\\ZQWAVE.DLL", AppPath);
        // Takes the place of the plug-in's module in owned, which is released here; its flag has
        // been copied by then.
        owned.reset(LoadDeviceResourceModule(TextView(path)));
      }
      module = owned.get();
    }
    ResourceData data;
    if (module && FindModuleResource(module, ResWave, static_cast<uint32_t>(id), &data)) {
      StopSound();
      PlayWaveMemory(data.Data, data.Size, SoundAsync);
    }
    return;
  }
  const std::u16string name = ListText(combo, shown);
  std::u16string path = name;
  // An entry is either a bare name from the sound folder or a full path added for a file
  // elsewhere, so the text is tried as it stands and then below the folder.
  if (!FileExists(path)) path = std::u16string(TextView(Prefs.SoundFolder)) + u"\\" + name;
  PlayWaveFile(path, SoundAsync);
}

void ChooseSoundFile(WindowHandle page) {
  const int row = SelectedRow(page);
  ThemeRecord* theme = SelectedEntry();
  if (row < 0 || !theme) return;
  WindowHandle combo = Item(page, SoundFileCombo);
  const intptr_t shown = ListSelection(combo);
  WindowHandle list = Item(page, SoundList);
  if (shown <= 0) {
    // Path and image are cleared together, which returns the row to the theme's own sound.
    SetListItemImage(list, row, 0);
    theme->SoundPaths[row][0] = 0;
    return;
  }
  const std::u16string text = ListText(combo, shown);
  // Existing is not enough, the text must also hold a backslash or a colon. A bare "gong.wav" that
  // happens to exist in the current directory is still looked for in the sound folder.
  const bool textIsFile = FileExists(text) && (text.find(u'\\') != std::u16string::npos || text.find(u':') != std::u16string::npos);
  char16_t path[kThemePathCap];
  if (textIsFile) TextCopy(path, text);
  else FormatText(path, u"%s\\%s", Prefs.SoundFolder, text);
  // The path is stored only when the file exists, so a failed choice leaves the row's earlier
  // sound in place.
  if (FileExists(TextView(path))) {
    TextCopy(theme->SoundPaths[row], TextView(path));
    SetListItemImage(list, row, 1);
    return;
  }
  ShowFormatted(kSoundMissingText, TextView(path));
  // Puts the combo back to the sound that is still stored for the row.
  if (!textIsFile) ShowEventSoundFile(page, SoundList);
}

void BrowseForSound(WindowHandle page) {
  const int row = SelectedRow(page);
  ThemeRecord* theme = SelectedEntry();
  if (row < 0 || !theme) return;
  char16_t label[kRowLabelCap] = {};
  const std::u16string cell = ListViewCellText(Item(page, SoundList), row, 0);
  TextCopy(label, cell);
  char16_t path[kGamePathCap] = {};
  if (!ChooseWaveFile(path, TextView(label)) || path[0] == 0) {
    StopSounds();
    return;
  }
  const std::u16string_view folder = FolderOf(TextView(path));
  // The combo lists one folder's files, so a file from another folder makes that folder the
  // current one and refills the list before the file is searched for in it.
  if (!TextEqualNoCase(folder, TextView(Prefs.SoundFolder))) {
    TextCopy(Prefs.SoundFolder, folder);
    FillSoundFileCombo(page);
  }
  std::u16string_view rest = TextView(path);
  // The folder and its backslash: for "D:\Wav" that is 6 + 1 = 7, which leaves "gong.wav" of
  // "D:\Wav\gong.wav".
  const size_t skip = TextLength(Prefs.SoundFolder, kSoundFolderCap) + 1;
  rest = rest.size() > skip ? rest.substr(skip) : rest;
  WindowHandle combo = Item(page, SoundFileCombo);
  // The message needs a terminated string, which a view does not promise, hence the copy.
  const std::u16string name(rest);
  intptr_t at = SendWindowMessage(combo, ListFindExact, static_cast<uintptr_t>(-1), RecordParam(name.c_str()));
  // Added only when the exact search finds nothing, so choosing a file twice does not list it
  // twice.
  if (at < 0) at = ListAdd(combo, rest);
  ListSelect(combo, at);
  TextCopy(theme->SoundPaths[row], TextView(path));
  SetListItemImage(Item(page, SoundList), row, 1);
}

void ThemeChosen(WindowHandle page) {
  StopSounds();
  WindowHandle combo = Item(page, ThemeCombo);
  const intptr_t data = ListItemData(combo, ListSelection(combo));
  // Choosing the theme already selected stops here too, so the file combo and the browse button
  // keep their state.
  if (data < 0 || data == Prefs.SelectedTheme || static_cast<size_t>(data) >= ThemeTable.size()) return;
  Prefs.SelectedTheme = static_cast<int>(data);
  InvalidateWindowRect(Item(page, ThemePicture), nullptr, true);
  // The file shown belonged to a row of the previous theme, so the selection is dropped.
  ListSelect(Item(page, SoundFileCombo), -1);
  EnableDlgItem(page, SoundBrowseButton, 0);
  ShowRowImages(page);
}

}  // namespace

// Takes the two characters before ".dll" as the number: "zqplug07.dll" gives 7. The result is -1
// for a name that does not fit.
int PluginNumberOfFile(std::u16string_view fileName) {
  // The digits in front of ".dll" (the sixth character from the end on).
  if (fileName.size() < 6 || !TextEqualNoCase(fileName.substr(fileName.size() - 4), u".dll")) return -1;
  const std::u16string_view digits = fileName.substr(fileName.size() - 6, 2);
  if (digits[0] < u'0' || digits[0] > u'9' || digits[1] < u'0' || digits[1] > u'9') return -1;
  const int number = (digits[0] - u'0') * 10 + (digits[1] - u'0');
  // Only a name the number gives back is this plug-in's own.
  char16_t expected[kDevicePathMax];
  ThemePluginFileName(number, expected, kDevicePathMax);
  const std::u16string_view e = TextView(expected);
  // The built name may carry a folder, while the search reports bare names, so only the part after
  // the last backslash is compared.
  const size_t slash = TextFindLast(e, u'\\');
  const std::u16string_view name = slash == TextNotFound ? e : e.substr(slash + 1);
  // A longer name such as "zqplug107.dll" also yields 7, and only the comparison tells it from the
  // real number 7. Zero is refused because a ResDll of 0 stands for the built-in theme.
  return number > 0 && TextEqualNoCase(name, fileName) ? number : -1;
}

void BuildThemeTable(WindowHandle page) {
  ThemeTable.clear();
  WindowHandle combo = Item(page, ThemeCombo);
  SendWindowMessage(combo, ListResetContent, 0, 0);
  ThemeRecord builtIn;
  TextCopy(builtIn.Name, kBuiltInTheme);
  // Goes in before the search, so that index 0 is the built-in theme even when there are no
  // plug-ins.
  ThemeTable.push_back(builtIn);
  FileSearch search;
  FoundFile found;
  const std::u16string pattern = std::u16string(TextView(AppPath)) + u"\\zqplug*.dll";
  for (bool more = FindFirstDeviceFile(pattern, &search, &found); more; more = FindNextDeviceFile(&search, &found)) {
    if (found.IsFolder) continue;
    const int number = PluginNumberOfFile(TextView(found.Name));
    if (number < 0) continue;
    ThemeRecord entry;
    entry.ResDll = number;
    FormatText(entry.PluginPath, u"%s\\%s", AppPath, found.Name);
    ResourceModulePtr owned;
    const ResourceModule* module = nullptr;
    // The theme in use is read through the module already loaded instead of opening its file
    // again.
    if (number == CurrentResDll && View.ThemeModule) {
      module = View.ThemeModule;
    } else {
      owned.reset(LoadDeviceResourceModule(TextView(entry.PluginPath)));
      module = owned.get();
    }
    if (!module) {
      ShowFormatted(kPluginFailedText, TextView(found.Name));
      // A file that cannot be loaded is reported and left out; the remaining files are still
      // searched.
      continue;
    }
    char16_t name[kUiTextCap] = {};
    // String 1 is the theme's name. Without one there is nothing to list, so the plug-in is passed
    // over without a message.
    if (LoadModuleString(module, 1, name, kUiTextCap) <= 0) continue;
    TextCopy(entry.Name, TextView(name));
    const intptr_t at = ListAdd(combo, TextView(entry.Name));
    // The size before push_back is the index the entry is about to get, 1 for the first plug-in.
    // Combo positions cannot serve instead, as the insertion at the top shifts them.
    SetListItemData(combo, at, static_cast<intptr_t>(ThemeTable.size()));
    ThemeTable.push_back(entry);
  }
  // Moves the plug-ins down by one, but each keeps its item data and so its table index.
  SendWindowMessage(combo, ListInsertString, 0, RecordParam(kBuiltInTheme));
  SetListItemData(combo, 0, 0);
  // Stays 0 when the saved theme's name matches no entry, for instance because its plug-in is
  // gone.
  Prefs.SelectedTheme = 0;
  for (size_t k = 0; k < ThemeTable.size(); ++k) {
    if (TextEqual(TextView(ThemeTable[k].Name), TextView(Settings.LastTheme))) {
      Prefs.SelectedTheme = static_cast<int>(k);
      break;
    }
  }
  // Has to wait until the table is complete, as it is given the number of entries.
  LoadThemes(static_cast<int>(ThemeTable.size()));
  WindowHandle list = Item(page, SoundList);
  SendWindowMessage(list, ListViewDeleteAllItems, 0, 0);
  CreateListImages(list, SoundList);
  AddListColumns(list, SoundList);
  AddListRows(list, SoundList);
  ShowWindowRecord(list, true);
  // Set before the combo is filled, because FillSoundFileCombo searches this folder.
  TextCopy(Prefs.SoundFolder, DeviceDocumentsFolder());
  FillSoundFileCombo(page);
}

void InitThemePage(WindowHandle page) {
  BuildThemeTable(page);
  if (Prefs.SelectedTheme < 0 || static_cast<size_t>(Prefs.SelectedTheme) >= ThemeTable.size()) Prefs.SelectedTheme = 0;
  WindowHandle combo = Item(page, ThemeCombo);
  for (intptr_t i = 0; i < ListCount(combo); ++i) {
    // Matched by item data, since the position in the combo need not be the table index.
    if (ListItemData(combo, i) == Prefs.SelectedTheme) ListSelect(combo, i);
  }
  ShowRowImages(page);
  for (int id : {ThemeAboutButton, SoundBrowseButton})
    SendDialogItemMessage(page, id, CtlSetFont, 0, RecordParam(Prefs.SheetBoldFont));
  const Rect r = GetWindowFrame(Item(page, ThemePicture));
  // The control keeps its place but gets exactly the size that DrawThemePicture copies, which is
  // not scaled to fit.
  MoveWindowRecord(Item(page, ThemePicture), r.Left, r.Top, kThemePictureWidth, kThemePictureHeight);
  SendDialogItemMessage(page, SoundList, ListViewSetExtendedStyle, ListViewFullRowSelect, ListViewFullRowSelect);
}

// During a game the theme can be changed only while seat 0 has the turn with no tick due, no auto
// play and no turn timer running. The combo is only disabled here, never enabled again.
void LockThemePage(WindowHandle page) {
  const bool quietHumanTurn =
      Game.CurrentSeat == 0 && !Game.TurnTickDue && !Game.AutoPlay && !TurnTimerIsRunning();
  if (GameIsInProgress() && !quietHumanTurn) EnableDlgItem(page, ThemeCombo, 0);
}

void DrawThemePicture(WindowHandle page) {
  const ThemeRecord* theme = SelectedEntry();
  WindowHandle picture = Item(page, ThemePicture);
  if (!theme || picture == kNoWindow) return;
  ResourceModulePtr owned;
  const ResourceModule* module = EntryModule(*theme, &owned);
  ResourceData data;
  if (!module || !FindModuleResource(module, ResBitmap, kThemePictureBitmap, &data)) return;
  SurfacePtr bitmap(CreateSurfaceFromDib(data.Data, data.Size));
  if (!bitmap) return;
  DrawContext* dc = GetWindowContext(picture);
  ContextPtr source(CreateMemoryContext(dc));
  if (dc && source) {
    SelectSurface(source.get(), bitmap.get());
    BlockTransfer(dc, 0, 0, kThemePictureWidth, kThemePictureHeight, source.get(), 0, 0, RopSourceCopy);
    // Takes the bitmap out of the memory context before the two are freed on return.
    SelectSurface(source.get(), nullptr);
  }
  // Outside the inner test, so the window's context is given back even when the memory context
  // could not be made.
  if (dc) ReleaseWindowContext(picture, dc);
}

void ShowEventSoundFile(WindowHandle page, int list) {
  const int row = FindSelectedListItem(Item(page, list));
  const ThemeRecord* theme = SelectedEntry();
  if (row < 0 || row >= kThemeSoundCount || !theme) return;
  WindowHandle combo = Item(page, SoundFileCombo);
  const std::u16string_view path = TextView(theme->SoundPaths[row]);
  // No stored path means the theme's own sound, the first entry of the combo.
  if (path.empty()) {
    ListSelect(combo, 0);
    return;
  }
  std::u16string shown(path);
  const std::u16string_view folder = FolderOf(path);
  // A file in the current sound folder is shown by its bare name, the form FillSoundFileCombo
  // lists, so the exact search can find it. A file elsewhere keeps its full path.
  if (!folder.empty() && TextEqualNoCase(folder, TextView(Prefs.SoundFolder))) shown = path.substr(folder.size() + 1);
  intptr_t at = SendWindowMessage(combo, ListFindExact, static_cast<uintptr_t>(-1), RecordParam(shown.c_str()));
  if (at < 0) at = ListAdd(combo, shown);
  ListSelect(combo, at);
}

// Leaves both controls disabled until the sound list gets the focus, when ThemePageNotify enables
// them again.
void ResetSoundChoice(WindowHandle page) {
  EnableDlgItem(page, SoundBrowseButton, 0);
  ListSelect(Item(page, SoundFileCombo), -1);
  EnableDlgItem(page, SoundFileCombo, 0);
}

// Returns 1 for a message dealt with here and 0 otherwise. The theme combo and the about button
// answer 1 to every code, the two sound controls only to the code they act on.
int ThemePageCommand(WindowHandle page, int id, int code) {
  switch (id) {
    case ThemeCombo:
      if (IsComboChoiceConfirmed(page, id, code)) ThemeChosen(page);
      return 1;
    case ThemeAboutButton:
      if (code == ButtonClicked) ShowDescriptionDialog(page, Prefs.SelectedTheme);
      return 1;
    case SoundFileCombo:
      if (!IsComboChoiceConfirmed(page, id, code)) return 0;
      StopSounds();
      ChooseSoundFile(page);
      return 1;
    case SoundBrowseButton:
      if (code != ButtonClicked) return 0;
      StopSounds();
      BrowseForSound(page);
      return 1;
    default:
      return 0;
  }
}

int ThemePageNotify(WindowHandle page, const void* data) {
  const auto* header = static_cast<const NotifyHeader*>(data);
  // Notifications of other controls are left to the caller.
  if (header->FromId != SoundList) return 0;
  switch (header->Code) {
    case ListViewNotifyClick:
      // Brings the file combo in line with the clicked row; PlayRowSound and ChooseSoundFile read
      // the combo, not the stored path.
      ShowEventSoundFile(page, SoundList);
      StopSounds();
      return 1;
    case ListViewNotifySetFocus:
      // These two controls act on the list's selected row, so they become usable once the list has
      // the focus.
      EnableDlgItem(page, SoundFileCombo, 1);
      EnableDlgItem(page, SoundBrowseButton, 1);
      return 1;
    case ListViewNotifyDoubleClick:
      PlayRowSound(page);
      return 1;
    default:
      return 0;
  }
}
