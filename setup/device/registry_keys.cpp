// The game's registry keys: its key under each user's hive with the vendor
// keys above it when nothing else is left in them, and its file-type keys.
#include "platform/registry.h"
#include "setup/device/uninstall.h"

namespace {

constexpr std::u16string_view kVersionKey = u"Software\\Vostrel\\Zanquil\\1.0";
constexpr std::u16string_view kProductKey = u"Software\\Vostrel\\Zanquil";
constexpr std::u16string_view kVendorKey = u"Software\\Vostrel";

// Deletes the key when it opens and has no subkeys; false otherwise.
bool DeleteIfNoSubkeys(RegistryKey root, std::u16string_view path) {
  RegistryKey key = RegistryNoKey;
  if (RegistryOpenKey(root, path, &key) != RegistryOk) return false;
  uint32_t count = 1;
  bool empty = RegistryCountSubkeys(key, &count) == RegistryOk && count == 0;
  RegistryCloseKey(key);
  return empty && RegistryDeleteKeyTree(root, path) == RegistryOk;
}

// The version key, then the product and vendor keys when they are left
// empty; a step that fails skips the rest.
void RemoveGameKeys(RegistryKey root) {
  if (RegistryDeleteKeyTree(root, kVersionKey) != RegistryOk) return;
  if (!DeleteIfNoSubkeys(root, kProductKey)) return;
  DeleteIfNoSubkeys(root, kVendorKey);
}

}  // namespace

void RemoveRegistryKeys() {
  RemoveGameKeys(RegistryCurrentUser);
  RemoveGameKeys(RegistryLocalMachine);
  // The file type the game registers at its first run goes even though the
  // game keeps no key of its own under the local machine.
  RegistryDeleteKeyTree(RegistryClassesRoot, u".ZQ");
  RegistryDeleteKeyTree(RegistryClassesRoot, u"Zanqui");
}
