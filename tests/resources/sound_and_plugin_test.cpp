// The sound module holds a short 16-bit PCM sound for every event id and the
// splash sound; the theme plug-in meets the plug-in contract's strings.
#include <gtest/gtest.h>

#include <string>

#include "tests/resources/art_files.h"

namespace {

constexpr uint32_t kFirstSound = 102, kLastSound = 115;  // 113 is the splash sound

bool IsNineDigits(const std::u16string& s) {
  if (s.size() != 9) return false;
  for (char16_t c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

TEST(SoundModule, EverySoundIsShortDistinctPcm) {
  const ResourceModule* wave = BuiltModule("ZQWAVE.DLL");
  ASSERT_NE(wave, nullptr);
  for (uint32_t id = kFirstSound; id <= kLastSound; ++id) {
    SCOPED_TRACE(testing::Message() << "WAVE " << id);
    WaveFacts w;
    ASSERT_TRUE(ReadWave(wave, id, &w));
    EXPECT_EQ(w.Format, 1);
    EXPECT_EQ(w.Channels, 1);
    EXPECT_EQ(w.BitsPerSample, 16);
    EXPECT_EQ(w.SampleRate, 22050);
    EXPECT_GT(w.Seconds(), 0.02);
    EXPECT_LT(w.Seconds(), 1.5);
    ResourceData a, b;
    ASSERT_TRUE(FindModuleResource(wave, ResWave, id, &a));
    for (uint32_t other = id + 1; other <= kLastSound; ++other) {
      ASSERT_TRUE(FindModuleResource(wave, ResWave, other, &b));
      EXPECT_FALSE(a.Size == b.Size && std::equal(a.Data, a.Data + a.Size, b.Data)) << "same as " << other;
    }
  }
  ResourceData none;
  EXPECT_FALSE(FindModuleResource(wave, ResWave, 101, &none));
}

TEST(ThemePlugin, MeetsThePluginContract) {
  const ResourceModule* plugin = BuiltModule("ZQPLUG01.DLL");
  ASSERT_NE(plugin, nullptr);
  std::u16string name = ModuleString(plugin, 1);
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 19u);  // a theme record keeps 19 characters
  for (uint32_t id : {2u, 3u, 4u, 5u, 6u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u})
    EXPECT_TRUE(IsNineDigits(ModuleString(plugin, id))) << "colour string " << id;
  for (uint32_t id : {9u, 116u}) {
    std::u16string s = ModuleString(plugin, id);
    EXPECT_TRUE(s == u"0" || s == u"1") << "switch " << id;
  }
  // Description texts in the three languages the description dialog knows.
  for (uint32_t id : {100u, 101u, 102u, 110u, 111u, 112u, 113u, 114u, 115u})
    EXPECT_FALSE(ModuleString(plugin, id).empty()) << "description " << id;
}
