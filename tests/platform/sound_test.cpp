// Sound requests on the recording backend: WAVE checks, the three modes,
// stop and volume, files by device path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

// Builds small PCM waves in memory, hands them to the sound layer and reads back what the
// recording backend logged. MakeWave writes a 44-byte header followed by patterned samples, so a
// test can change one header field while the sizes still agree with it. The log and the volume
// outlive a single test, which is why the fixture resets both before each one. The timing test
// swaps in the virtual clock and returns to the real one at its end, and the file test points
// ZANQUIL_ROOT at a folder of its own.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  // Shifting puts the low byte first whatever the byte order of the host: 0x46464952 is stored as
  // 52 49 46 46, the letters RIFF.
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

// A PCM WAVE of `frames` frames.
std::vector<uint8_t> MakeWave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t frames) {
  // A frame holds one sample per channel, so 100 stereo frames of 16 bits take 100 * 2 * 2 = 400
  // bytes.
  uint32_t dataBytes = frames * channels * (bits / 8);
  std::vector<uint8_t> v;
  Put32(v, 0x46464952);  // RIFF
  // The RIFF size leaves out its own first 8 bytes. The 36 is 4 for the WAVE tag, 24 for the fmt
  // chunk and 8 for the header of the data chunk.
  Put32(v, 36 + dataBytes);
  Put32(v, 0x45564157);  // WAVE
  Put32(v, 0x20746D66);  // fmt
  Put32(v, 16);
  Put16(v, format);
  Put16(v, channels);
  Put32(v, rate);
  Put32(v, rate * channels * (bits / 8));
  Put16(v, static_cast<uint16_t>(channels * (bits / 8)));
  Put16(v, bits);
  Put32(v, 0x61746164);  // data
  Put32(v, dataBytes);
  for (uint32_t i = 0; i < dataBytes; ++i) v.push_back(static_cast<uint8_t>(i * 7));
  return v;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StopScreen();
    ClearRecordedSounds();
    SetSoundVolume(0xFFFFFFFF);
    // Setting the volume is logged as a request too, so the log is cleared a second time;
    // otherwise the size checks below would count one entry too many.
    ClearRecordedSounds();
  }
};

TEST_F(SoundTest, WaveDataIsCheckedBeforeAnythingPlays) {
  struct Case {
    const char* Name;
    std::vector<uint8_t> Bytes;
    bool Ok;
  };
  std::vector<uint8_t> good = MakeWave(1, 2, 22050, 16, 100);
  // Byte 30 lies inside the fmt body, which runs from 20 to 35.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 30);
  // Of 444 bytes 343 remain, 299 of them samples. At 4 bytes a frame that is 74 whole frames, or
  // 296 bytes, and 3 bytes left over.
  std::vector<uint8_t> shortData(good.begin(), good.end() - 101);  // data cut mid-frame
  std::vector<uint8_t> noRiff = good;
  noRiff[0] = 'X';
  const Case cases[] = {
      {"good 16-bit stereo", good, true},
      {"good 8-bit mono", MakeWave(1, 1, 11025, 8, 50), true},
      {"not PCM", MakeWave(3, 1, 22050, 16, 10), false},
      {"24-bit", MakeWave(1, 1, 22050, 24, 10), false},
      {"three channels", MakeWave(1, 3, 22050, 16, 10), false},
      {"rate zero", MakeWave(1, 1, 0, 16, 10), false},
      {"truncated header", truncated, false},
      {"no RIFF", noRiff, false},
      {"data cut short", shortData, true},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    WaveFormat w;
    EXPECT_EQ(ParseWave(c.Bytes.data(), c.Bytes.size(), &w), c.Ok) << c.Name;
    EXPECT_EQ(PlayWaveMemory(c.Bytes.data(), c.Bytes.size(), SoundAsync), c.Ok) << c.Name;
    if (c.Ok) {
      // Cut data is accepted, but the reported length must be whole frames and, by the next check,
      // must end inside the buffer.
      EXPECT_EQ(w.SampleBytes % (w.Channels * w.BitsPerSample / 8), 0u) << c.Name;
      EXPECT_LE(w.Samples + w.SampleBytes, c.Bytes.data() + c.Bytes.size()) << c.Name;
    }
  }
  // Two good waves and the shortened one are logged; a refused wave leaves no entry.
  EXPECT_EQ(RecordedSounds().size(), 3u);
}

TEST_F(SoundTest, ModesStopAndVolumeAreRecorded) {
  std::vector<uint8_t> wave = MakeWave(1, 1, 22050, 16, 200);
  ASSERT_TRUE(PlayWaveMemory(wave.data(), wave.size(), SoundAsync));
  ASSERT_TRUE(PlayWaveMemory(wave.data(), wave.size(), SoundLoop));
  SetSoundVolume(0);
  EXPECT_EQ(GetSoundVolume(), 0u);
  ASSERT_TRUE(PlayWaveMemory(wave.data(), wave.size(), SoundSync));
  StopSound();
  const std::vector<RecordedSound>& r = RecordedSounds();
  // Volume and stop requests share the log with the plays, so three plays make five entries.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].Mode, SoundAsync);
  EXPECT_EQ(r[0].Bytes, 400u);
  EXPECT_EQ(r[1].Mode, SoundLoop);
  EXPECT_EQ(r[2].Request, SoundRequestVolume);
  EXPECT_EQ(r[3].Mode, SoundSync);
  // A play entry carries the volume in force when it was requested.
  EXPECT_EQ(r[3].Volume, 0u);
  EXPECT_EQ(r[4].Request, SoundRequestStop);
}

TEST_F(SoundTest, SynchronousSoundTakesItsLengthOnTheVirtualClock) {
  struct Case {
    const char* Name;
    SoundMode Mode;
    uint16_t Channels;
    uint32_t Rate;
    uint16_t Bits;
    uint32_t Frames;
    uint32_t LengthMs;
    uint32_t Passes;  // virtual milliseconds the call takes
  };
  // The length is frames * 1000 / rate, rounded up: 2205 * 1000 / 22050 = 100 ms, while one frame
  // at 44100 is about 0.02 ms and counts as 1.
  const Case cases[] = {
      {"sync, a tenth of a second", SoundSync, 1, 22050, 16, 2205, 100, 100},
      {"sync, 8-bit stereo, one second", SoundSync, 2, 11025, 8, 11025, 1000, 1000},
      {"sync, one frame rounds up", SoundSync, 1, 44100, 16, 1, 1, 1},
      {"sync, no samples", SoundSync, 1, 22050, 16, 0, 0, 0},
      {"async returns at once", SoundAsync, 1, 22050, 16, 2205, 100, 0},
      {"loop returns at once", SoundLoop, 1, 22050, 16, 2205, 100, 0},
  };
  // Virtual time moves only when it is advanced, so the tick differences can be compared exactly.
  UseVirtualClock(5000, LocalTime{});
  for (const Case& c : cases) {
    ClearRecordedSounds();
    std::vector<uint8_t> wave = MakeWave(1, c.Channels, c.Rate, c.Bits, c.Frames);
    uint32_t before = GetTickCount32();
    ASSERT_TRUE(PlayWaveMemory(wave.data(), wave.size(), c.Mode)) << c.Name;
    EXPECT_EQ(GetTickCount32() - before, c.Passes) << c.Name;
    ASSERT_EQ(RecordedSounds().size(), 1u) << c.Name;
    EXPECT_EQ(RecordedSounds()[0].LengthMs, c.LengthMs) << c.Name;
  }
  // A rejected WAVE takes no time.
  std::vector<uint8_t> bad = MakeWave(3, 1, 22050, 16, 2205);
  uint32_t before = GetTickCount32();
  EXPECT_FALSE(PlayWaveMemory(bad.data(), bad.size(), SoundSync));
  EXPECT_EQ(GetTickCount32(), before);
  UseRealClock();
}

TEST_F(SoundTest, FilesAreFoundByDevicePath) {
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("zq_sound_" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  setenv("ZANQUIL_ROOT", root.c_str(), 1);
  std::vector<uint8_t> wave = MakeWave(1, 1, 22050, 8, 64);
  ASSERT_TRUE(CreateDeviceFolder(u"\\My Documents"));
  ASSERT_TRUE(WriteWholeDeviceFile(u"\\My Documents\\Ding.wav", wave.data(), wave.size()));
  // The file was written under another spelling, so this passes only if the lookup ignores letter
  // case, even on a host that tells cases apart.
  EXPECT_TRUE(PlayWaveFile(u"\\my documents\\DING.WAV", SoundAsync));
  EXPECT_FALSE(PlayWaveFile(u"\\My Documents\\missing.wav", SoundAsync));
  EXPECT_FALSE(PlayWaveFile(u"", SoundAsync));
  ASSERT_EQ(RecordedSounds().size(), 1u);
  // The log keeps the path as the caller spelled it, not as it stands on disk.
  EXPECT_EQ(RecordedSounds()[0].Path, u"\\my documents\\DING.WAV");
  unsetenv("ZANQUIL_ROOT");
  std::filesystem::remove_all(root);
}

}  // namespace
