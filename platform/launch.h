// Starting other programs: web addresses (http and https only) and folders
// through xdg-open, programs with an argument vector (never through a shell),
// and the stand-in for the device's help viewer.
//
// Under the headless backend nothing is started: each request is checked the
// same way and then recorded, for the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Opens an http:// or https:// address in the user's browser; false for any
// other scheme, an address with blanks or control characters, or when
// xdg-open cannot be started.
bool OpenWebAddress(std::u16string_view address);
// Opens an existing device folder in the file manager.
bool OpenDeviceFolder(std::u16string_view devicePath);
// Starts `program` (found on PATH when it has no "/") with the arguments,
// without waiting for it; false when it cannot be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& args);

// The help viewer's stand-in. The command line is the device viewer's:
// "file:Help\Zanqui\zanquice.htm#Main_Contents" (relative to "\Windows") or
// "\Windows\Help\Zanqui\zanquiceENG.htm#quickstart1". The page is looked up
// like every program file and opened in the browser at its anchor; false
// when the page does not exist or the browser cannot be started.
bool StartHelpViewer(std::u16string_view commandLine);
// A device program by name with its command line: "peghelp.exe" is the help
// viewer; nothing else can be started.
bool StartDeviceProgram(std::u16string_view program, std::u16string_view commandLine);
// The host file address ("file:///...#anchor") a help command line opens, or
// "" when its page does not exist.
std::string HelpPageAddress(std::u16string_view commandLine);

// Programs of the host started for real on every backend (the setup tools
// start the desktop application manager and their own second stage, headless
// or not): `hostPath` is the program file itself (no PATH search), started
// with the arguments and the current environment; descriptors without
// close-on-exec are inherited. *process gets its id. False when it cannot be
// started.
bool LaunchHostProgram(const std::string& hostPath, const std::vector<std::string>& args, int* process);
// Waits until a program started by LaunchHostProgram has ended; *exitStatus
// is its exit code, -1 when a signal ended it. False when it cannot be waited
// on.
bool WaitForHostProgram(int process, int* exitStatus);

struct LaunchRecord {
  std::string Program;
  std::vector<std::string> Args;
};
const std::vector<LaunchRecord>& RecordedLaunches();
void ClearRecordedLaunches();
