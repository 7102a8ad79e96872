// Bounds-checked reader and writer of the resource-module format.
#include "platform/resource_module.h"

#include <algorithm>
#include <cstring>
#include <fstream>

// Reads and writes a binary container made of a fixed header, a directory of typed, numbered
// entries, and the resource bytes. Both loaders hand a byte vector to one parser, which checks
// header and directory and builds a heap object owning the bytes. Lookups then return pointers
// into that buffer instead of copies, so they last only until the module is freed. An entry whose
// data falls outside the file doesn't stop the load; it is flagged, and lookups refuse it. The
// builder produces the same layout from a list of entries.
struct ResourceModule {
  std::vector<uint8_t> Bytes;
  struct Entry {
    uint32_t Type, Id, Offset, Size;
    bool InBounds;
  };
  std::vector<Entry> Entries;   // directory order
  std::vector<uint32_t> Sorted; // indexes into Entries by (type, id)
};

namespace {

// Little-endian whatever the host. Each byte is widened before shifting, since a high byte shifted
// by 24 as a plain int could overflow.
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void PutU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Takes over the bytes and returns a module the caller must release, or null with ModuleCorrupt.
// The result pointer may be null.
ResourceModule* ParseModule(std::vector<uint8_t>&& bytes, ModuleLoadResult* result) {
  auto fail = [&]() -> ResourceModule* {
    if (result) *result = ModuleCorrupt;
    return nullptr;
  };
  if (bytes.size() < kModuleHeaderSize || std::memcmp(bytes.data(), "ZQRM", 4) != 0) return fail();
  if (GetU32(bytes.data() + 4) != kModuleVersion) return fail();
  uint32_t count = GetU32(bytes.data() + 8);
  if (count > kModuleMaxEntries) return fail();
  uint64_t dirEnd = kModuleHeaderSize + static_cast<uint64_t>(count) * kModuleEntrySize;
  // The entry loop below reads without further checks, relying on this one.
  if (dirEnd > bytes.size()) return fail();
  auto* m = new ResourceModule;
  m->Bytes = std::move(bytes);
  m->Entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = m->Bytes.data() + kModuleHeaderSize + static_cast<size_t>(i) * kModuleEntrySize;
    ResourceModule::Entry en{GetU32(e), GetU32(e + 4), GetU32(e + 8), GetU32(e + 12), false};
    // Summed in 64 bits so that it can't wrap: offset 0xFFFFFFF0 plus size 0x20 gives 0x100000010,
    // not 0x10, and fails the test.
    uint64_t end = static_cast<uint64_t>(en.Offset) + en.Size;
    en.InBounds = en.Offset >= dirEnd && end <= m->Bytes.size();
    m->Entries.push_back(en);
  }
  m->Sorted.resize(count);
  for (uint32_t i = 0; i < count; ++i) m->Sorted[i] = i;
  // Stable, so entries sharing a type and id stay in directory order and a lookup lands on the
  // first of them.
  std::stable_sort(m->Sorted.begin(), m->Sorted.end(), [m](uint32_t a, uint32_t b) {
    const auto& x = m->Entries[a];
    const auto& y = m->Entries[b];
    return x.Type != y.Type ? x.Type < y.Type : x.Id < y.Id;
  });
  if (result) *result = ModuleLoaded;
  return m;
}

}  // namespace

ResourceModule* LoadResourceModuleFile(const std::string& hostPath, ModuleLoadResult* result) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    if (result) *result = ModuleFileMissing;
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // A negative size means the position could not be read; exactly 1 GiB is still accepted.
  if (size < 0 || size > (std::streamoff(1) << 30)) {
    if (result) *result = ModuleCorrupt;
    return nullptr;
  }
  in.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and is then rejected by the parser's header check.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    if (result) *result = ModuleCorrupt;
    return nullptr;
  }
  return ParseModule(std::move(bytes), result);
}

ResourceModule* LoadResourceModuleMemory(const uint8_t* data, size_t size, ModuleLoadResult* result) {
  if (!data && size) {
    if (result) *result = ModuleCorrupt;
    return nullptr;
  }
  return ParseModule(std::vector<uint8_t>(data, data + size), result);
}

void FreeResourceModule(ResourceModule* module) { delete module; }

// Binary search over Sorted, so the comparison must match the order used in ParseModule. On
// failure, out is left untouched.
bool FindModuleResource(const ResourceModule* m, uint32_t type, uint32_t id, ResourceData* out) {
  if (!m) return false;
  auto it = std::lower_bound(m->Sorted.begin(), m->Sorted.end(), std::make_pair(type, id),
                             [m](uint32_t idx, const std::pair<uint32_t, uint32_t>& key) {
                               const auto& e = m->Entries[idx];
                               return e.Type != key.first ? e.Type < key.first : e.Id < key.second;
                             });
  if (it == m->Sorted.end()) return false;
  const auto& e = m->Entries[*it];
  if (e.Type != type || e.Id != id || !e.InBounds) return false;
  if (out) {
    out->Data = m->Bytes.data() + e.Offset;
    out->Size = e.Size;
  }
  return true;
}

// A module with no entries counts as whole.
bool IsModuleWhole(const ResourceModule* m) {
  if (!m) return false;
  return std::all_of(m->Entries.begin(), m->Entries.end(), [](const ResourceModule::Entry& e) { return e.InBounds; });
}

// Copies up to the first NUL, the end of the data or cap - 1 characters, and always terminates:
// "HELLO" with cap 4 gives "HEL" and returns 3.
int LoadModuleString(const ResourceModule* m, uint32_t id, char16_t* buf, int cap) {
  if (!buf || cap <= 0) return 0;
  buf[0] = 0;
  ResourceData d;
  if (!FindModuleResource(m, ResString, id, &d)) return 0;
  size_t chars = d.Size / 2;
  size_t n = std::min(chars, static_cast<size_t>(cap - 1));
  size_t i = 0;
  for (; i < n; ++i) {
    char16_t c = static_cast<char16_t>(d.Data[2 * i] | (d.Data[2 * i + 1] << 8));
    if (c == 0) break;
    buf[i] = c;
  }
  buf[i] = 0;
  return static_cast<int>(i);
}

std::u16string ModuleString(const ResourceModule* m, uint32_t id) {
  ResourceData d;
  if (!FindModuleResource(m, ResString, id, &d)) return {};
  std::u16string s;
  // Needs both bytes of a character, so an odd last byte is ignored: 5 bytes yield at most 2
  // characters.
  for (size_t i = 0; 2 * i + 1 < d.Size; ++i) {
    char16_t c = static_cast<char16_t>(d.Data[2 * i] | (d.Data[2 * i + 1] << 8));
    if (c == 0) break;
    s.push_back(c);
  }
  return s;
}

size_t CountModuleResources(const ResourceModule* m) { return m ? m->Entries.size() : 0; }

// Goes by directory order, not sorted order. Type and id are filled in even for an out-of-bounds
// entry, though the call then returns false.
bool ModuleResourceAt(const ResourceModule* m, size_t index, uint32_t* type, uint32_t* id, ResourceData* out) {
  if (!m || index >= m->Entries.size()) return false;
  const auto& e = m->Entries[index];
  if (type) *type = e.Type;
  if (id) *id = e.Id;
  if (!e.InBounds) return false;
  if (out) {
    out->Data = m->Bytes.data() + e.Offset;
    out->Size = e.Size;
  }
  return true;
}

std::vector<uint8_t> BuildModuleImage(const std::vector<ResourceEntry>& entries) {
  std::vector<uint8_t> out;
  out.reserve(kModuleHeaderSize + entries.size() * kModuleEntrySize);
  for (char c : {'Z', 'Q', 'R', 'M'}) out.push_back(static_cast<uint8_t>(c));
  PutU32(out, kModuleVersion);
  PutU32(out, static_cast<uint32_t>(entries.size()));
  PutU32(out, 0);
  // Predicts where each resource will land, because the directory is written before the data. The
  // rounding must match the zero padding in the second loop: data ending at 53 puts the next
  // resource at 56.
  uint64_t offset = kModuleHeaderSize + entries.size() * kModuleEntrySize;
  for (const auto& e : entries) {
    PutU32(out, e.Type);
    PutU32(out, e.Id);
    PutU32(out, static_cast<uint32_t>(offset));
    PutU32(out, static_cast<uint32_t>(e.Bytes.size()));
    offset += e.Bytes.size();
    offset = (offset + 3) & ~uint64_t(3);  // keep every resource 4-byte aligned
  }
  for (const auto& e : entries) {
    out.insert(out.end(), e.Bytes.begin(), e.Bytes.end());
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}
