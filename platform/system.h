// System services: the documents folder, the owner's name, and the lock that
// keeps a second instance of the program from running.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The documents folder as a device path ("\My Documents"), cut to the buffer;
// false when it does not fit.
bool GetDocumentsFolder(char16_t* buf, size_t cap);
// The user's name from the user database (the full name, else the login
// name), cut to the buffer; false when there is none.
bool GetSystemOwnerName(char16_t* buf, size_t cap);

// --- single instance -------------------------------------------------------------------
// One lock file per user (under ZANQUIL_ROOT when set, else the runtime
// folder): the first instance holds it for its life. A second instance gets
// InstanceAlreadyRunning, and the running one is asked to come to the front
// (its next loop turn raises its main window).
enum InstanceLockResult { InstanceLockHeld = 0, InstanceAlreadyRunning = 1, InstanceLockFailed = 2 };
InstanceLockResult AcquireSingleInstanceLock(std::string_view name);
void ReleaseSingleInstanceLock();
std::string SingleInstanceLockPath(std::string_view name);
// True once after another instance asked this one to come to the front.
bool TakeRaiseRequest();
