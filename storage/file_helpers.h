// The two file helpers every file routine of the game relies on: whether a
// path names anything, and creating a folder with its missing parents.
// Paths are device paths of at most 260 characters beginning with "\".
#pragma once

#include <string_view>

// 1 when the path names an existing file or folder (a wildcard path: when
// anything matches), else 0; the empty string gives 0.
int FileExists(std::u16string_view path);
// 1 when the folder exists afterwards or something of that name existed
// before; 0 when a folder could not be created (the ones made so far stay).
int CreateDirectoryPath(std::u16string_view path);
