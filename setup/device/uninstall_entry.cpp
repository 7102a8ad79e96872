// The two exports: where the saved games are (before the game's files go)
// and the clean-up with its question (after).
#include "setup/device/uninstall.h"

#include "platform/device_module.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/text.h"

UninstallState Uninstall;

namespace {

constexpr std::u16string_view kLanguageModuleName = u"ZQLangCE.DLL";
constexpr uint32_t kSaveFolderFormatId = 425;
constexpr std::u16string_view kFallbackSaveFolderFormat = u"\\%s\\MJ GAMES";
constexpr std::u16string_view kPreferencesKey = u"Software\\Vostrel\\Zanquil\\1.0\\Preferences";
constexpr uint32_t kSaveGamePathBytes = 520;

constexpr std::u16string_view kCaption = u"Zanquil Uninstaller";
constexpr std::u16string_view kQuestion =
    u"Do you want to remove the saved games, customized rule presets, statistics\nand high scores?\n\nIf you "
    u"want to retain any of this information, choose 'No' to skip this stage and remove the remaining files "
    u"manually.";
constexpr std::u16string_view kNotice =
    u"The saved games are located in \n%s and the other files under the %s folder and its sub folders.";

// The save-folder format: string 425 of the install folder's "ZQLangCE.DLL",
// else the built-in one.
void LoadSaveFolderFormat(char16_t (&format)[kUninstallPathMax]) {
  TextCopy(format, kFallbackSaveFolderFormat);
  char16_t modulePath[kUninstallPathMax];
  if (!JoinDevicePath(modulePath, TextView(Uninstall.InstallFolder), kLanguageModuleName)) return;
  ResourceModule* module = LoadDeviceResourceModule(TextView(modulePath));
  if (!module) return;
  char16_t text[kUninstallPathMax];
  if (LoadModuleString(module, kSaveFolderFormatId, text, static_cast<int>(kUninstallPathMax)) > 0) {
    TextCopy(format, TextView(text));
  }
  FreeResourceModule(module);
}

// The default save folder: the format applied to the documents folder. A
// result too long for the folder buffer leaves it empty.
void ComputeDefaultSaveFolder() {
  char16_t format[kUninstallPathMax];
  LoadSaveFolderFormat(format);
  char16_t folder[2 * kUninstallPathMax];
  FormatText(folder, TextView(format), TextView(Uninstall.DocumentsFolder));
  // The documents folder begins with a separator of its own: "\\%s" would
  // double it.
  std::u16string_view text = TextView(folder);
  while (text.size() > 1 && text[0] == u'\\' && text[1] == u'\\') text.remove_prefix(1);
  if (text.size() < kUninstallPathMax) TextCopy(Uninstall.DefaultSaveFolder, text);
}

void ReadCustomSaveFolder() {
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(RegistryCurrentUser, kPreferencesKey, &key) != RegistryOk) return;
  char16_t path[kSaveGamePathBytes / 2] = {};
  if (RegistryReadString(key, u"SaveGamePath", path, kSaveGamePathBytes) == RegistryOk && path[0] != 0 &&
      !TextEqualNoCase(TextView(path), TextView(Uninstall.DefaultSaveFolder))) {
    TextCopy(Uninstall.CustomSaveFolder, TextView(path));
  }
  RegistryCloseKey(key);
}

}  // namespace

extern "C" int Uninstall_Init(WindowHandle, const char16_t* installFolder) {
  Uninstall = UninstallState{};
  std::u16string_view folder = installFolder ? std::u16string_view(installFolder, TextLength(installFolder, kUninstallPathMax))
                                             : std::u16string_view();
  // A folder that does not fit is not cut: a cut path names another folder.
  if (folder.size() < kUninstallPathMax) TextCopy(Uninstall.InstallFolder, folder);
  if (!GetDocumentsFolder(Uninstall.DocumentsFolder, kUninstallPathMax)) Uninstall.DocumentsFolder[0] = 0;
  ComputeDefaultSaveFolder();
  ReadCustomSaveFolder();
  return 0;
}

extern "C" int Uninstall_Exit(WindowHandle parent) {
  std::u16string_view install = TextView(Uninstall.InstallFolder);
  if (HasUserData(install)) {
    if (ShowMessageBox(parent, kQuestion, kCaption, MbYesNo) == IDYES) {
      DeleteUserFiles(install);
      RemoveUserFolders(install);
    } else {
      char16_t notice[1024];
      std::u16string_view saves =
          Uninstall.CustomSaveFolder[0] ? TextView(Uninstall.CustomSaveFolder) : TextView(Uninstall.DefaultSaveFolder);
      FormatText(notice, kNotice, saves, install);
      ShowMessageBox(parent, TextView(notice), kCaption, MbOk);
    }
  } else {
    RemoveUserFolders(install);
  }
  RemoveRegistryKeys();
  RegistryFlush();
  return 0;
}
