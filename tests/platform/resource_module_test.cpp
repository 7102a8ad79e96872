// The resource-module reader never trusts a size or offset of the file.
#include <gtest/gtest.h>

#include "platform/resource_module.h"
#include "platform/text.h"

namespace {

// Lays each UTF-16 unit out low byte first, with no terminator: u"East" becomes 8 bytes starting
// 'E', 0.
std::vector<uint8_t> StringBytes(std::u16string_view s) {
  std::vector<uint8_t> v;
  for (char16_t c : s) { v.push_back(c & 0xFF); v.push_back(c >> 8); }
  return v;
}

// Keep the order of these entries: OutOfRangeEntriesAreNotFound patches entries 0 and 2 by their
// position in the image.
std::vector<uint8_t> SampleModule() {
  return BuildModuleImage({{ResString, 397, StringBytes(u"East")},
                           {ResString, 1, StringBytes(u"Zanquil Mah Jong")},
                           {ResPng, 1, {1, 2, 3}}});
}

// Overwrites four bytes in place, lowest first. Nothing is bounds-checked, so at + 3 must lie
// inside v.
void PutU32At(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

}  // namespace

TEST(ResourceModule, FindsStringsAndData) {
  auto img = SampleModule();
  ResourceModulePtr m(LoadResourceModuleMemory(img.data(), img.size()));
  ASSERT_TRUE(m);
  char16_t buf[5];
  EXPECT_EQ(LoadModuleString(m.get(), 1, buf, 5), 4);
  EXPECT_EQ(TextView(buf), u"Zanq");
  // A missing string must also empty the buffer, which still holds "Zanq" from the call above.
  EXPECT_EQ(LoadModuleString(m.get(), 2, buf, 5), 0);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(ModuleString(m.get(), 397), u"East");
  ResourceData d;
  ASSERT_TRUE(FindModuleResource(m.get(), ResPng, 1, &d));
  EXPECT_EQ(d.Size, 3u);
  EXPECT_FALSE(FindModuleResource(m.get(), ResWave, 1, &d));
  EXPECT_FALSE(FindModuleResource(nullptr, ResPng, 1, &d));
  EXPECT_EQ(LoadModuleString(m.get(), 1, buf, 0), 0);
}

TEST(ResourceModule, RefusesCorruptAndTruncatedFiles) {
  auto img = SampleModule();
  // The image starts with a 16-byte header and three 16-byte directory entries, 64 bytes in all,
  // so a cut at 40 ends inside the second entry. The huge count times 16 no longer fits in 32
  // bits.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only half", std::vector<uint8_t>(img.begin(), img.begin() + 8)},
      {"directory cut", std::vector<uint8_t>(img.begin(), img.begin() + 40)},
      {"wrong magic", [&] { auto v = img; v[0] = 'X'; return v; }()},
      {"wrong version", [&] { auto v = img; PutU32At(v, 4, 9); return v; }()},
      {"huge count", [&] { auto v = img; PutU32At(v, 8, 0xFFFFFFF0u); return v; }()},
  };
  for (auto& c : cases) {
    // Starts as the success value, so a loader that refuses the image without setting the result
    // fails the check.
    ModuleLoadResult r = ModuleLoaded;
    EXPECT_EQ(LoadResourceModuleMemory(c.bytes.data(), c.bytes.size(), &r), nullptr) << c.what;
    EXPECT_EQ(r, ModuleCorrupt) << c.what;
  }
  ModuleLoadResult r;
  EXPECT_EQ(LoadResourceModuleFile("/nonexistent/zqlangceENG.dll", &r), nullptr);
  EXPECT_EQ(r, ModuleFileMissing);
}

TEST(ResourceModule, OutOfRangeEntriesAreNotFound) {
  auto img = SampleModule();
  // Entry 0 (string 397): offset past the end; entry 2 (PNG 1): size past the end.
  PutU32At(img, 16 + 8, static_cast<uint32_t>(img.size() + 10));
  // 16 + 2 * 16 + 12 = 60 is the size field of entry 2. The module still loads: a bad range costs
  // only its own entry, and string 1 stays readable.
  PutU32At(img, 16 + 2 * 16 + 12, 0xFFFFFFFFu);
  ResourceModulePtr m(LoadResourceModuleMemory(img.data(), img.size()));
  ASSERT_TRUE(m);
  char16_t buf[16];
  EXPECT_EQ(LoadModuleString(m.get(), 397, buf, 16), 0);
  EXPECT_FALSE(FindModuleResource(m.get(), ResPng, 1, nullptr));
  EXPECT_EQ(ModuleString(m.get(), 1), u"Zanquil Mah Jong");
  // An odd-sized string never reads its last half character.
  auto odd = BuildModuleImage({{ResString, 5, {'A', 0, 'B'}}});
  ResourceModulePtr m2(LoadResourceModuleMemory(odd.data(), odd.size()));
  EXPECT_EQ(ModuleString(m2.get(), 5), u"A");
}
