// The fixture of the preferences tests: the English module the build makes
// (the pages' templates and texts), a program folder with the preset file,
// the program's tile pictures for the previews, and an open sheet driven
// the way the player drives it: pages shown and left, controls clicked,
// OK and Cancel.
#pragma once

#include <string>
#include <vector>

#include "dialogs/preferences_sheet.h"
#include "engine/game_state.h"
#include "engine/settings_record.h"
#include "engine/ui_text.h"
#include "platform/control.h"
#include "platform/dialog.h"
#include "platform/propsheet.h"
#include "platform/registry.h"
#include "platform/resource_module.h"
#include "platform/text.h"
#include "resources/program_resources.h"
#include "storage/file_helpers.h"
#include "storage/presets.h"
#include "storage/settings.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/english_dialogs.h"
#include "tests/fakes/fake_log.h"
#include "view/dc_slots.h"
#include "view/tile_blit.h"

class PreferencesTest : public EnglishDialogsTest {
 protected:
  void SetUp() override {
    EnglishDialogsTest::SetUp();
    if (HasFatalFailure()) return;
    QueueNoMainWindow();  // the sheet and its pages ask more often
    ASSERT_EQ(CreateSlotContexts(0), 1);
    ASSERT_EQ(LoadSlotBitmap(ProgramResources(), TileSheet, 1), 1);
    ASSERT_EQ(CreateTileMask(), 1);
    Settings.RulePreset = 3;
    ApplyPresetFromFile(3);
  }
  void TearDown() override {
    if (Sheet != kNoWindow) FinishPreferences();
    ReleaseAllSlots();
    EnglishDialogsTest::TearDown();
  }

  // The rules of preset i as the program has them when it is chosen.
  static void ApplyPresetFromFile(int i) {
    LoadPresetTable();
    ApplyPreset(i);
    PresetTable.clear();
  }
  // A preset file with the built-ins and user presets of these names (rules
  // of preset 3).
  static void WritePresetFile(const std::vector<std::u16string>& userNames) {
    PresetCount = kBuiltInPresetCount;
    CreateDefaultPresets();
    for (const std::u16string& name : userNames) {
      PresetRecord r = BuiltInPreset(3);
      TextCopy(r.Name, name);
      PresetTable.push_back(r);
    }
    PresetCount = static_cast<int>(PresetTable.size());
    std::vector<uint8_t> bytes(PresetTable.size() * kPresetRecordSize);
    for (size_t k = 0; k < PresetTable.size(); ++k) EncodePresetRecord(PresetTable[k], bytes.data() + k * kPresetRecordSize);
    char16_t path[kDevicePathMax];
    PresetFilePath(path, kDevicePathMax);
    ASSERT_TRUE(WriteWholeDeviceFile(TextView(path), bytes.data(), bytes.size()));
    PresetTable.clear();
    PresetCount = 0;
  }
  static int PresetRecordsOnDisk() {
    char16_t path[kDevicePathMax];
    PresetFilePath(path, kDevicePathMax);
    return static_cast<int>(DeviceFileSizeOf(TextView(path)) / static_cast<int64_t>(kPresetRecordSize));
  }

  WindowHandle Open() {
    Sheet = OpenPreferences();
    Drain();
    return Sheet;
  }
  WindowHandle Page(int index) {
    return static_cast<WindowHandle>(SendWindowMessage(Sheet, SheetGetPage, static_cast<uintptr_t>(index), 0));
  }
  // Shows page `index`; false when the page in view refused to be left.
  bool GoTo(int index) {
    const intptr_t ok = SendWindowMessage(Sheet, SheetSetCurSel, static_cast<uintptr_t>(index), 0);
    Drain();
    return ok != 0;
  }
  int CurrentPage() { return static_cast<int>(SendWindowMessage(Sheet, SheetGetCurSel, 0, 0)); }
  bool SheetOpen() const { return Sheet != kNoWindow && IsWindowAlive(Sheet); }
  void PressOk() {
    SendWindowMessage(Sheet, SheetPressButton, SheetButtonOk, 0);
    Drain();
  }
  // The shell's Cancel: the revert, then the sheet goes.
  void PressCancel() {
    RevertPreferences();
    DestroyWindowRecord(Sheet);
    Drain();
  }
  void Command(WindowHandle page, int id, uint32_t code) {
    SendWindowMessage(page, MsgCommand, MakeParam(static_cast<uint32_t>(id), code),
                      static_cast<intptr_t>(GetDialogItem(page, id)));
    Drain();
  }
  // A click on a check box or radio button as the player makes it.
  void Click(WindowHandle page, int id) {
    SendDialogItemMessage(page, id, ButtonClick, 0, 0);
    Drain();
  }
  void Choose(WindowHandle page, int comboId, int item) {
    ListSelect(GetDialogItem(page, comboId), item);
    Command(page, comboId, ComboSelEndOk);
  }
  void SetNumberField(WindowHandle page, int id, std::u16string_view text) {
    SetDialogItemText(page, id, text);
    Drain();
  }
  int Checked(WindowHandle page, int id) { return IsDialogButtonChecked(page, id); }
  bool Enabled(WindowHandle page, int id) { return IsWindowEnabled(GetDialogItem(page, id)); }
  // The texts of the message boxes shown so far.
  static std::vector<std::string> Boxes() { return FakeCallArgs("ShowSystemMessageBox"); }
  static std::string Text(uint32_t number) {
    char16_t t[kUiTextCap];
    LoadUiString(number, t);
    return Utf16ToUtf8(TextView(t));
  }
  // True when the last box shown holds the text.
  static bool LastBoxSays(const std::string& text) {
    const auto boxes = Boxes();
    return !boxes.empty() && boxes.back().find(text) != std::string::npos;
  }

  // A value as the sheet wrote it to the registry (-1 / "" when missing).
  static int64_t StoredNumber(std::u16string_view name) {
    RegistryKey key = RegistryNoKey;
    if (RegistryOpenKey(RegistryCurrentUser, kPreferencesKeyPath, &key) != RegistryOk) return -1;
    uint32_t v = 0;
    const bool ok = RegistryReadDword(key, name, &v) == RegistryOk;
    RegistryCloseKey(key);
    return ok ? static_cast<int32_t>(v) : -1;
  }
  static std::string StoredText(std::u16string_view name) {
    RegistryKey key = RegistryNoKey;
    if (RegistryOpenKey(RegistryCurrentUser, kPreferencesKeyPath, &key) != RegistryOk) return "";
    char16_t text[kDevicePathMax] = {};
    RegistryReadString(key, name, text, sizeof(text));
    RegistryCloseKey(key);
    return Utf16ToUtf8(TextView(text));
  }

  // Answers the next preset name dialog with `name` (OK, or Enter in the
  // field); with writeFault the first file write after it fails. A refused
  // name keeps the dialog: it is then cancelled.
  void AnswerName(std::u16string name, bool byEnter = false, bool writeFault = false) {
    Script({[name, byEnter, writeFault] {
      WindowHandle dialog = GetActiveWindow();
      SetDialogItemText(dialog, 2321, name);
      if (writeFault) SetDeviceWriteFault(1);
      if (byEnter) {
        SendDialogItemMessage(dialog, 2321, MsgKeyDown, KeyEnter, 0);
      } else {
        SendWindowMessage(dialog, MsgCommand, MakeParam(IDOK, 0), 0);
      }
      if (IsWindowAlive(dialog)) SendWindowMessage(dialog, MsgCommand, MakeParam(IDCANCEL, 0), 0);
    }});
  }

  WindowHandle Sheet = kNoWindow;
};
