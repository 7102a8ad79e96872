// FileExists and CreateDirectoryPath on the device file system.
#include "storage/file_helpers.h"

#include <string>

#include "platform/device_files.h"

int FileExists(std::u16string_view path) {
  if (path.empty()) return 0;
  FileSearch search;
  FoundFile found;
  return FindFirstDeviceFile(path, &search, &found) ? 1 : 0;
}

int CreateDirectoryPath(std::u16string_view path) {
  if (FileExists(path)) return 1;
  // Walk down from the top, creating each missing level; a level that exists
  // as a file passes here and the creation of the next one fails.
  size_t first = path.find(u'\\');
  std::u16string_view rest = first == std::u16string_view::npos ? path : path.substr(first + 1);
  std::u16string base;
  for (size_t cut = rest.find(u'\\'); cut != std::u16string_view::npos; cut = rest.find(u'\\')) {
    std::u16string candidate = base + u"\\" + std::u16string(rest.substr(0, cut));
    if (!FileExists(candidate) && !CreateDeviceFolder(candidate)) return 0;
    base = candidate;
    rest = rest.substr(cut + 1);
  }
  std::u16string candidate = base + u"\\" + std::u16string(rest);
  if (FileExists(candidate)) return 1;
  return CreateDeviceFolder(candidate) ? 1 : 0;
}
