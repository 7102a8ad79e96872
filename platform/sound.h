// Sound: WAVE playback from a file or from memory, asynchronous (replacing
// what plays), synchronous (blocking until it ends, pumping nothing) or
// looping; stop; the output volume.
//
// The sdl backend plays through SDL2 audio; the headless backend (and a
// program with no screen started) records what was asked instead, for the
// tests. Both check the WAVE data the same way: PCM, 8 or 16 bits, one or two
// channels, every chunk inside the data. On the virtual clock a synchronous
// sound that is only recorded still takes its length: the clock moves on by
// it before the call returns, as the real call would block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum SoundMode { SoundAsync = 0, SoundSync = 1, SoundLoop = 2 };

// False (and nothing played) for a missing file or data that is not a WAVE
// we can play. A device path is mapped like every file of the program.
bool PlayWaveFile(std::u16string_view devicePath, SoundMode mode);
bool PlayWaveMemory(const uint8_t* data, size_t size, SoundMode mode);
void StopSound();
bool IsSoundPlaying();

// The output volume as the device keeps it: left channel in the low 16 bits,
// right in the high 16 bits, 0xFFFF loudest. Starts at 0xFFFFFFFF.
uint32_t GetSoundVolume();
void SetSoundVolume(uint32_t volume);

// --- WAVE data ------------------------------------------------------------------------
struct WaveFormat {
  int Channels = 0;       // 1 or 2
  int SampleRate = 0;     // 1000 .. 192000
  int BitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
  const uint8_t* Samples = nullptr;  // inside the data given
  size_t SampleBytes = 0;            // whole frames only
};
bool ParseWave(const uint8_t* data, size_t size, WaveFormat* out);
// How long the samples play, in milliseconds (rounded up; 0 for no samples).
uint32_t WaveLengthMs(const WaveFormat& wave);

// --- what the recording backend heard ------------------------------------------------
enum SoundRequest { SoundRequestPlay = 0, SoundRequestStop = 1, SoundRequestVolume = 2 };
struct RecordedSound {
  SoundRequest Request = SoundRequestPlay;
  SoundMode Mode = SoundAsync;
  std::u16string Path;  // empty for memory
  size_t Bytes = 0;     // sample bytes of the WAVE
  uint32_t Volume = 0;  // the volume at the time
  uint32_t LengthMs = 0;  // how long the WAVE plays
};
const std::vector<RecordedSound>& RecordedSounds();
void ClearRecordedSounds();

// sound_sdl.cpp: SDL2 audio (used while the sdl backend runs).
bool SdlPlayWave(const WaveFormat& wave, SoundMode mode);
void SdlStopSound();
bool SdlSoundPlaying();
void SdlSetSoundVolume(uint32_t volume);
void SdlCloseSound();
