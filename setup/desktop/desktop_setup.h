// zqppc, the desktop setup program. "-install" places the handheld package
// (its cabinet, setup information file and icon) and the program itself in a
// setup folder beside the desktop application manager, makes the Start-menu
// shortcuts and the uninstall entry, and hands the setup information file to
// the manager. "-uninstall" lets the manager remove the game from the
// handheld and then removes the desktop files in a second stage, run from a
// temporary copy of the program so that the program file itself can go. It
// shows only message boxes.
//
// On Linux: the registry is the platform's HKLM and HKCU hives; the paths
// stored there (the manager, the program-files folder, the Start-menu
// programs folder) are device paths, which live in the device tree on the
// host like the game's own files; the program folder is the folder of the
// running program; shortcuts are desktop entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kSetupPathMax = 260;  // characters, NUL included

// --- names, keys and texts ---------------------------------------------------------------
constexpr std::string_view kProgramFile = "zqppc";
constexpr std::string_view kCabinetFile = "zanquice.PPC2002_ARM.CAB";
constexpr std::string_view kSetupInfoFile = "zanquice.ini";
constexpr std::string_view kIconFile = "zanquice.ico";
constexpr std::u16string_view kSetupFolderName = u"ZanquiPPC";
constexpr std::u16string_view kWebShortcutFile = u"Zanquil for Pocket PC Web Site.url";
constexpr std::u16string_view kInstallLinkName = u"Install or Remove";
constexpr std::u16string_view kWebLinkName = u"Zanquil for Pocket PC Web Site";

constexpr std::u16string_view kCaptionSetup2002 = u"Zanquil Mah Jong for Pocket PC 2002 Setup";
constexpr std::u16string_view kCaptionSetup = u"Zanquil Mah Jong for Pocket PC Setup";
constexpr std::u16string_view kCaptionUninstall = u"Zanquil Mah Jong for Pocket PC 2002 Uninstallation";

// --- paths worked out from the registry ----------------------------------------------------
struct SetupPaths {
  char16_t AppManager[kSetupPathMax] = {};    // device path; empty without a manager
  char16_t SetupFolder[kSetupPathMax] = {};   // beside the manager, else under the program-files folder
  char16_t SetupInfo[kSetupPathMax] = {};     // SetupFolder + "\zanquice.ini"
  char16_t ProgramsGroup[kSetupPathMax] = {}; // the Start-menu group; empty when unknown
};

// --- setup_main.cpp -------------------------------------------------------------------------
// The whole program: the rights check and the command line. Returns 0.
int SetupMain(int argc, char** argv);
// The running program's file and folder on the host.
std::string OwnProgramPath();
std::string ProgramFolder();

// --- setup_messages.cpp -----------------------------------------------------------------------
// A message box of the platform (the screen is started on the first one);
// without a screen the text goes to standard error and the box takes its
// safe answer.
int SetupMessage(std::u16string_view text, std::u16string_view caption, uint32_t flags);
void EndSetupMessages();

// --- setup_registry.cpp ------------------------------------------------------------------------
bool ReadAppManagerPath(SetupPaths* paths);
bool ReadProgramFilesPath(SetupPaths* paths);
void ReadProgramsMenuPath(SetupPaths* paths);
// Manager, else program-files folder, and the Start-menu group; false with
// neither.
bool FindSetupPaths(SetupPaths* paths);
void WriteUninstallEntry(std::u16string_view setupFolder);
void DeleteUninstallEntry();
int IsAppRegisteredWithAppManager();
int AppManagerSupportsRegister();
int IsUserAdmin();
int IsWindowsNT();
// folder + "\" + name; false (out emptied) when the whole does not fit.
bool JoinSetupPath(char16_t (&out)[kSetupPathMax], std::u16string_view folder, std::u16string_view name);
// The host path of a device path; "" for an unsafe one.
std::string HostPathOf(std::u16string_view devicePath);

// --- setup_install.cpp ---------------------------------------------------------------------------
void RunInstall();
int PrepareSetupPackage();
int CreateSetupFolderPath(std::u16string_view path);
int SetupFileExists(const std::string& hostPath);
// Copies a host file over another, atomically; mode is the new file's.
bool CopyHostFile(const std::string& from, const std::string& to, unsigned mode);

// --- setup_shortcuts.cpp ----------------------------------------------------------------------------
enum ShellLinkKind { LinkToProgram, LinkToWebPage };
// A desktop entry named linkName in the Start-menu group: a program with its
// argument, or a web address.
void CreateShellLink(const SetupPaths& paths, std::u16string_view linkName, ShellLinkKind kind,
                     const std::string& target, const std::string& argument);
void CreateInternetShortcut(std::u16string_view devicePath, const std::string& url);
void RemoveSetupShortcuts(const SetupPaths& paths);
// The maker's web page: https:// + the web host setting + "/ppc".
std::string WebPageAddress();

// --- setup_uninstall.cpp -------------------------------------------------------------------------------
void RunFirstUninstallStage();
void RunSecondUninstallStage(int argc, char** argv);
int RemoveDesktopFiles(const std::string& stageOneProgram);
