// Sound requests: WAVE parsing, the choice between SDL2 audio and the
// recording of the headless backend, and the volume.
#include "platform/sound.h"

#include <vector>

#include "platform/clock.h"
#include "platform/device_files.h"
#include "platform/screen.h"

namespace {

// Plays WAVE sounds through SDL or, under any other backend and with none, writes the requests to
// a list. Both play calls go through ParseWave to Play, which makes that choice; stop and volume
// requests make it in the same way. The volume is kept here in either case, so it outlasts a
// change of backend. A parsed WaveFormat points into the caller's bytes, which must live until
// Play returns.
struct SoundState {
  uint32_t Volume = 0xFFFFFFFF;
  std::vector<RecordedSound> Recorded;
};
SoundState Sound;

constexpr size_t kMaxRecorded = 1000;
constexpr size_t kMaxWaveFile = 64u << 20;

// Put together byte by byte, so p needs no alignment: 10 27 00 00 (hex) gives 10000.
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool UsesSdl() { return CurrentScreenBackend() == BackendSdl; }

void Record(const RecordedSound& r) {
  // Once the list is full, new requests are dropped and the oldest stay.
  if (Sound.Recorded.size() < kMaxRecorded) Sound.Recorded.push_back(r);
}

bool Play(const WaveFormat& wave, SoundMode mode, std::u16string_view path) {
  if (UsesSdl()) {
    SdlSetSoundVolume(Sound.Volume);
    return SdlPlayWave(wave, mode);
  }
  RecordedSound r;
  r.Mode = mode;
  r.Path.assign(path);
  r.Bytes = wave.SampleBytes;
  r.Volume = Sound.Volume;
  r.LengthMs = WaveLengthMs(wave);
  Record(r);
  // A synchronous sound blocks for its length; on the virtual clock that
  // time passes at once.
  if (mode == SoundSync && IsVirtualClock()) AdvanceVirtualClock(r.LengthMs);
  return true;
}

}  // namespace

bool ParseWave(const uint8_t* data, size_t size, WaveFormat* out) {
  *out = WaveFormat{};
  if (!data || size < 12 || U32(data) != 0x46464952u /*RIFF*/ || U32(data + 8) != 0x45564157u /*WAVE*/) return false;
  bool haveFormat = false;
  WaveFormat w;
  size_t pos = 12;
  // pos never exceeds size here, so the unsigned subtraction cannot wrap.
  while (size - pos >= 8) {
    uint32_t id = U32(data + pos);
    size_t len = U32(data + pos + 4);
    pos += 8;
    if (len > size - pos) len = size - pos;  // a data chunk cut short plays what is there
    const uint8_t* body = data + pos;
    if (id == 0x20746D66u /*fmt */) {
      // The fields read below end at byte 16 of the chunk.
      if (len < 16 || U16(body) != 1) return false;  // PCM only
      w.Channels = U16(body + 2);
      w.SampleRate = static_cast<int>(U32(body + 4));
      w.BitsPerSample = U16(body + 14);
      // A rate too big for int turns negative in the cast and is refused here as well.
      if (w.Channels < 1 || w.Channels > 2 || w.SampleRate < 1000 || w.SampleRate > 192000) return false;
      if (w.BitsPerSample != 8 && w.BitsPerSample != 16) return false;
      haveFormat = true;
    } else if (id == 0x61746164u /*data*/) {
      // The frame size comes from the format chunk, so that one must stand before the data.
      if (!haveFormat) return false;
      size_t frame = static_cast<size_t>(w.Channels) * (w.BitsPerSample / 8);
      w.Samples = body;
      // Drops a partial last frame: 16-bit stereo has 4-byte frames, so 1003 bytes become 1000.
      w.SampleBytes = len - len % frame;
      *out = w;
      return true;
    }
    // Chunks are padded to an even length. An odd one at the very end puts pos one past size,
    // hence the check that follows.
    pos += len + (len & 1);
    if (pos > size) break;
  }
  return false;
}

uint32_t WaveLengthMs(const WaveFormat& wave) {
  uint64_t frameBytes = static_cast<uint64_t>(wave.Channels) * static_cast<uint64_t>(wave.BitsPerSample / 8);
  if (frameBytes == 0 || wave.SampleRate <= 0) return 0;
  uint64_t frames = wave.SampleBytes / frameBytes;
  uint64_t rate = static_cast<uint64_t>(wave.SampleRate);
  // Rounds up: 100 frames at 8000 Hz last 12.5 ms and give 13.
  uint64_t ms = (frames * 1000 + rate - 1) / rate;
  return ms > 0x7FFFFFFFu ? 0x7FFFFFFFu : static_cast<uint32_t>(ms);
}

bool PlayWaveMemory(const uint8_t* data, size_t size, SoundMode mode) {
  WaveFormat wave;
  if (!ParseWave(data, size, &wave)) return false;
  return Play(wave, mode, u"");
}

// A file that cannot be read or parsed gives false and leaves no record.
bool PlayWaveFile(std::u16string_view devicePath, SoundMode mode) {
  std::vector<uint8_t> bytes;
  if (devicePath.empty() || !ReadWholeDeviceFile(devicePath, &bytes, kMaxWaveFile)) return false;
  WaveFormat wave;
  if (!ParseWave(bytes.data(), bytes.size(), &wave)) return false;
  // SDL copies the samples before this returns, so the file's bytes may go.
  return Play(wave, mode, devicePath);
}

void StopSound() {
  if (UsesSdl()) {
    SdlStopSound();
    return;
  }
  RecordedSound r;
  r.Request = SoundRequestStop;
  r.Volume = Sound.Volume;
  Record(r);
}

bool IsSoundPlaying() { return UsesSdl() && SdlSoundPlaying(); }

uint32_t GetSoundVolume() { return Sound.Volume; }

void SetSoundVolume(uint32_t volume) {
  Sound.Volume = volume;
  if (UsesSdl()) {
    SdlSetSoundVolume(volume);
    return;
  }
  RecordedSound r;
  r.Request = SoundRequestVolume;
  r.Volume = volume;
  Record(r);
}

// Refers to the live list, so later requests and ClearRecordedSounds change what the caller sees.
const std::vector<RecordedSound>& RecordedSounds() { return Sound.Recorded; }
void ClearRecordedSounds() { Sound.Recorded.clear(); }
