// The Start-menu group's two shortcuts, desktop entries ("Install or Remove"
// starts the manager on the setup information file; the web-site entry opens
// the maker's page), and the Internet shortcut file in the setup folder.
#include <string>

#include "platform/device_files.h"
#include "platform/text.h"
#include "setup/desktop/desktop_setup.h"

#ifndef ZQ_SETUP_WEB_HOST
#define ZQ_SETUP_WEB_HOST "www.zanquil.example"
#endif

namespace {

constexpr std::u16string_view kEntrySuffix = u".desktop";
constexpr std::u16string_view kLinkNames[] = {kInstallLinkName, kWebLinkName};
constexpr std::u16string_view kGroupParent = u"Zanqui";

bool HasControlCharacters(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// One argument of an Exec line: quoted, with the characters the quoting
// reserves escaped, and then the backslashes and percent signs that the
// entry's string escapes and field codes claim.
std::string ExecArgument(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string out;
  for (char c : quoted) {
    if (c == '\\') out += "\\\\";
    else if (c == '%') out += "%%";
    else out += c;
  }
  return out;
}

bool EntryPath(const SetupPaths& paths, std::u16string_view linkName, char16_t (&out)[kSetupPathMax]) {
  std::u16string file = std::u16string(linkName) + std::u16string(kEntrySuffix);
  return JoinSetupPath(out, TextView(paths.ProgramsGroup), file);
}

bool WriteText(std::u16string_view devicePath, const std::string& text) {
  return WriteWholeDeviceFile(devicePath, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

std::string WebPageAddress() { return std::string("https://") + ZQ_SETUP_WEB_HOST + "/ppc"; }

void CreateShellLink(const SetupPaths& paths, std::u16string_view linkName, ShellLinkKind kind,
                     const std::string& target, const std::string& argument) {
  char16_t entry[kSetupPathMax];
  if (paths.ProgramsGroup[0] == 0 || !EntryPath(paths, linkName, entry)) return;
  if (HasControlCharacters(target) || HasControlCharacters(argument)) return;
  std::string text = "[Desktop Entry]\n";
  if (kind == LinkToProgram) {
    // Without a manager the entry names an empty program, as the shortcut of
    // the handheld's setup does.
    text += "Type=Application\nName=" + Utf16ToUtf8(linkName) + "\nExec=" + ExecArgument(target);
    if (!argument.empty()) text += " " + ExecArgument(argument);
    text += "\nTerminal=false\n";
  } else {
    text += "Type=Link\nName=" + Utf16ToUtf8(linkName) + "\nURL=" + target + "\n";
  }
  if (!CreateSetupFolderPath(TextView(paths.ProgramsGroup))) return;
  WriteText(TextView(entry), text);
}

void CreateInternetShortcut(std::u16string_view devicePath, const std::string& url) {
  if (HasControlCharacters(url)) return;
  WriteText(devicePath, "[InternetShortcut]\r\nURL=" + url + "\r\n");
}

void RemoveSetupShortcuts(const SetupPaths& paths) {
  if (paths.ProgramsGroup[0] == 0) return;
  for (std::u16string_view name : kLinkNames) {
    char16_t entry[kSetupPathMax];
    if (EntryPath(paths, name, entry) && DevicePathExists(TextView(entry))) DeleteDeviceFile(TextView(entry));
  }
  std::u16string_view group = TextView(paths.ProgramsGroup);
  RemoveDeviceFolder(group);
  // The folder above goes too when it is left empty (removing a folder that
  // holds anything fails).
  std::u16string_view parent = group.substr(0, TextFindLast(group, u'\\'));
  if (parent.size() > kGroupParent.size() && TextEqualNoCase(parent.substr(parent.size() - kGroupParent.size()), kGroupParent)) {
    RemoveDeviceFolder(parent);
  }
}
