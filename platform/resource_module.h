// Resource modules: data-only containers for strings, dialog templates, menus,
// accelerators, icons, bitmaps, PNG images and WAVE sounds.
//
// The language module ("zqlangceENG.dll"), the theme plug-ins ("ZQPLUG01.DLL"),
// the sound module ("ZQWAVE.DLL") and the program's own resources all use this
// format. Nothing in a module is ever executed.
//
// File layout (all numbers little-endian):
//   header   16 bytes: magic "ZQRM", uint32 version (1), uint32 entry count,
//            uint32 reserved (0)
//   entries  count x 16 bytes: uint32 type, uint32 id, uint32 offset, uint32 size
//   data     the resources, each at its offset from the start of the file
// Strings are UTF-16LE without a terminating NUL. The reader refuses a file
// whose header or directory does not fit; an entry whose data lies outside the
// file is answered as "not found".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum ResourceType : uint32_t {
  ResString = 1,
  ResDialog = 2,
  ResMenu = 3,
  ResMenuBar = 4,
  ResAccelerators = 5,
  ResIcon = 6,
  ResBitmap = 7,
  ResPng = 8,
  ResWave = 9,
  ResData = 10,
};

constexpr uint32_t kModuleVersion = 1;
constexpr size_t kModuleHeaderSize = 16;
constexpr size_t kModuleEntrySize = 16;
constexpr uint32_t kModuleMaxEntries = 1u << 20;

enum ModuleLoadResult { ModuleLoaded = 0, ModuleFileMissing = 1, ModuleCorrupt = 2 };

struct ResourceModule;  // opaque; owns a copy of the module's bytes

struct ResourceData {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
};

// Loading. Both return null on failure and say why in *result when given.
ResourceModule* LoadResourceModuleFile(const std::string& hostPath, ModuleLoadResult* result = nullptr);
ResourceModule* LoadResourceModuleMemory(const uint8_t* data, size_t size, ModuleLoadResult* result = nullptr);
void FreeResourceModule(ResourceModule* module);

struct ResourceModuleDeleter {
  void operator()(ResourceModule* m) const { FreeResourceModule(m); }
};
using ResourceModulePtr = std::unique_ptr<ResourceModule, ResourceModuleDeleter>;

// Lookup. A null module finds nothing.
bool FindModuleResource(const ResourceModule* module, uint32_t type, uint32_t id, ResourceData* out);
// Copies string `id` into buf (cut to cap - 1 characters, terminated) and returns
// its length; a missing string, a null module or a bad buffer give 0 (and an
// empty buffer when there is room for the NUL).
int LoadModuleString(const ResourceModule* module, uint32_t id, char16_t* buf, int cap);
std::u16string ModuleString(const ResourceModule* module, uint32_t id);

// True when every entry of the directory lies inside the file: a module cut
// short or damaged in its directory has entries that do not (they are then
// "not found"), and a program module that must be whole refuses it.
bool IsModuleWhole(const ResourceModule* module);

// Enumeration (in directory order), for tools and tests.
size_t CountModuleResources(const ResourceModule* module);
bool ModuleResourceAt(const ResourceModule* module, size_t index, uint32_t* type, uint32_t* id, ResourceData* out);

// Writing, for the resource compiler and test fixtures.
struct ResourceEntry {
  uint32_t Type = 0;
  uint32_t Id = 0;
  std::vector<uint8_t> Bytes;
};
std::vector<uint8_t> BuildModuleImage(const std::vector<ResourceEntry>& entries);
