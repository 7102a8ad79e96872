// The program's entry: the administrator check, then the command line,
// compared exactly and as one whole.
#include <unistd.h>

#include <string>

#include "platform/msgbox.h"
#include "platform/registry.h"
#include "setup/desktop/desktop_setup.h"

namespace {

constexpr std::u16string_view kUseActiveSync =
    u"Please use ActiveSync to control installation and installation of Zanquil Mah Jong for Pocket PC.";
constexpr std::u16string_view kNeedsAdministrator =
    u"You can install or uninstall Zanquil for Pocket PC only if you have administrative privileges.";

// The arguments after the program's name, as one line.
std::string CommandLine(int argc, char** argv) {
  // The arguments are joined with single spaces, so "-install" followed by "now" becomes "-install
  // now" and matches neither switch in SetupMain. A single empty argument gives the same empty
  // line as no argument.
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

}  // namespace

std::string OwnProgramPath() {
  char path[4096];
  // readlink writes no terminating NUL, so the string is built from the returned length; a failed
  // call gives an empty path.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder() {
  std::string path = OwnProgramPath();
  size_t slash = path.rfind('/');
  // "/opt/zq/zqppc" gives "/opt/zq". A program directly under the root gives an empty folder,
  // which RunInstall reports as missing files.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

int SetupMain(int argc, char** argv) {
  std::string line = CommandLine(argc, argv);
  if (IsWindowsNT() && !IsUserAdmin()) {
    SetupMessage(kNeedsAdministrator, kCaptionSetup2002, MbOk);
  } else if (line.empty()) {
    SetupMessage(kUseActiveSync, kCaptionSetup2002, MbOk);
  } else if (line == "-install") {
    RunInstall();
  } else if (line == "-uninstall") {
    RunFirstUninstallStage();
  } else {
    // The second stage gets the original vector, not the joined line, because the program path in
    // it may contain spaces.
    RunSecondUninstallStage(argc, argv);
  }
  RegistryFlush();
  EndSetupMessages();
  return 0;
}

int main(int argc, char** argv) { return SetupMain(argc, argv); }
