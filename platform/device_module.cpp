// Resource modules by device path, on top of the device file system.
#include "platform/device_module.h"

#include <string>

#include "platform/device_files.h"

ResourceModule* LoadDeviceResourceModule(std::u16string_view devicePath, ModuleLoadResult* result) {
  std::string host;
  if (!FindHostReadPath(devicePath, &host) || IsDeviceFolder(devicePath)) {
    if (result) *result = ModuleFileMissing;
    return nullptr;
  }
  return LoadResourceModuleFile(host, result);
}
