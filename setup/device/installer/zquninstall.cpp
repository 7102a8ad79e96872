// zquninstall INSTALL_FOLDER: plays the device's package installer removing
// the game. It loads the device setup library from its own folder, calls
// Uninstall_Init with the install folder (a device path such as
// "\Program Files\Zanquil"), removes the game's program files from that
// folder and calls Uninstall_Exit. The library reaches the platform layer
// through this program, as it reaches the device's core library on the
// device.
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/device_files.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

using InitEntry = int (*)(WindowHandle, const char16_t*);
using ExitEntry = int (*)(WindowHandle);

constexpr const char* kLibraryName = "libuninstzq.so";

// The program files the package placed in the install folder.
constexpr std::array<std::u16string_view, 5> kProgramFiles = {
    u"zanquice.exe", u"zqlangce*.dll", u"ZQPLUG*.DLL", u"ZQWAVE.DLL", u"UNINSTZQ.DLL",
};

std::string OwnFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  std::string p(path, static_cast<size_t>(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "" : p.substr(0, slash);
}

// Deletes the package's files (never a folder) from the device's install
// folder; files installed beside this program are not touched.
void RemoveProgramFiles(std::u16string_view installFolder) {
  for (std::u16string_view name : kProgramFiles) {
    std::u16string pattern = std::u16string(installFolder) + u"\\" + std::u16string(name);
    FileSearch search;
    FoundFile found;
    for (bool more = FindFirstDeviceFile(pattern, &search, &found); more; more = FindNextDeviceFile(&search, &found)) {
      if (!found.IsFolder) DeleteDeviceFile(std::u16string(installFolder) + u"\\" + std::u16string(TextView(found.Name)));
    }
  }
}

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "zquninstall: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: zquninstall INSTALL_FOLDER (a device path such as \"\\Program Files\\Zanquil\")", 2);
  std::u16string folder = Utf8ToUtf16(argv[1]);
  while (folder.size() > 1 && folder.back() == u'\\') folder.pop_back();
  if (folder.empty() || folder[0] != u'\\' || folder.size() >= kDevicePathMax || !IsSafeDevicePath(folder)) {
    return Fail("not a device folder: " + std::string(argv[1]), 2);
  }

  std::string libraryPath = OwnFolder() + "/" + kLibraryName;
  void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return Fail(std::string("cannot load the setup library: ") + dlerror(), 1);
  auto init = reinterpret_cast<InitEntry>(dlsym(library, "Uninstall_Init"));
  auto exit = reinterpret_cast<ExitEntry>(dlsym(library, "Uninstall_Exit"));
  if (!init || !exit) {
    dlclose(library);
    return Fail("the setup library lacks Uninstall_Init or Uninstall_Exit", 1);
  }

  ScreenOptions options;
  std::string error;
  char* noArgs[] = {argv[0], nullptr};
  int noArgc = 1;
  if (!ParseScreenOptions(&noArgc, noArgs, &options, &error) || !StartScreen(options, &error)) {
    dlclose(library);
    return Fail(error, 1);
  }
  // Headless without a script of answers: every box takes its safe answer
  // (No keeps the player's files) and is written to standard error.
  if (IsHeadlessScreen() && !MessageBoxScriptActive()) SetMessageBoxScript("", "/dev/stderr");

  init(kNoWindow, folder.c_str());
  RemoveProgramFiles(folder);
  exit(kNoWindow);
  RegistryFlush();
  StopScreen();
  dlclose(library);
  return 0;
}
