// SDL2 audio for the sdl backend: one voice. A WAVE is converted to the
// device's format when it starts; SDL's audio callback copies it out with the
// volume applied, looping when asked. Every change of the voice is made with
// the audio device locked.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sound.h"

namespace {

// Plays one sound at a time through a shared Audio state that holds the device, its format, the
// volume and the single voice. SdlPlayWave opens the device on first use, converts the whole WAVE
// up front, then swaps it into the voice under the device lock. From there Mix, called by SDL on
// its audio thread, copies samples out until they end or the voice is stopped.
struct Voice {
  std::vector<int16_t> Samples;  // interleaved, device format
  size_t Position = 0;
  bool Looping = false;
  bool Playing = false;
  int Gain = 65535;  // 0 .. 65535
};

struct SdlAudioState {
  SDL_AudioDeviceID Device = 0;
  SDL_AudioSpec Have{};
  // Set when opening fails, so later plays give up at once; the reset in SdlCloseSound clears it.
  bool Failed = false;
  Voice Now;
  uint32_t Volume = 0xFFFFFFFF;
};
SdlAudioState Audio;

// SDL holds the device lock while it calls this, so the voice is read here without locking. The
// whole buffer must be written, with silence where nothing plays.
void Mix(void*, Uint8* stream, int len) {
  auto* out = reinterpret_cast<int16_t*>(stream);
  size_t count = static_cast<size_t>(len) / sizeof(int16_t);
  Voice& v = Audio.Now;
  for (size_t i = 0; i < count; ++i) {
    int16_t s = 0;
    if (v.Playing && !v.Samples.empty()) {
      // The end is noticed only when one more sample is wanted. A loop then restarts within the
      // same buffer, leaving no gap.
      if (v.Position >= v.Samples.size()) {
        if (v.Looping) {
          v.Position = 0;
        } else {
          v.Playing = false;
        }
      }
      // The product fits 32 bits even at full scale: 32767 * 65535 is 2147385345, just under
      // INT32_MAX.
      if (v.Playing) s = static_cast<int16_t>((static_cast<int32_t>(v.Samples[v.Position++]) * v.Gain) / 65535);
    }
    out[i] = s;
  }
}

// Both channels share one gain: 0xFFFF0000 (right full, left silent) gives 32767, about half.
int GainOf(uint32_t volume) {
  // The mean of the two channels' levels.
  return static_cast<int>(((volume & 0xFFFF) + (volume >> 16)) / 2);
}

bool OpenDevice() {
  if (Audio.Device) return true;
  if (Audio.Failed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Audio.Failed = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Mix;
  // The final 0 allows no format changes, so SDL converts if the hardware differs and Mix can
  // count on 16-bit samples.
  Audio.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &Audio.Have, 0);
  if (!Audio.Device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Audio.Failed = true;
    return false;
  }
  // A device opens paused; callbacks start here.
  SDL_PauseAudioDevice(Audio.Device, 0);
  return true;
}

bool Convert(const WaveFormat& wave, std::vector<int16_t>* out) {
  SDL_AudioCVT cvt;
  SDL_AudioFormat from = wave.BitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  if (SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(wave.Channels), wave.SampleRate, Audio.Have.format,
                        Audio.Have.channels, Audio.Have.freq) < 0) {
    return false;
  }
  if (wave.SampleBytes > static_cast<size_t>(INT32_MAX / std::max(cvt.len_mult, 1))) return false;
  cvt.len = static_cast<int>(wave.SampleBytes);
  // SDL converts in place, so the buffer must hold the data at its largest stage, len * len_mult
  // bytes.
  std::vector<Uint8> buf(static_cast<size_t>(cvt.len) * std::max(cvt.len_mult, 1) + 16);
  std::memcpy(buf.data(), wave.Samples, wave.SampleBytes);
  cvt.buf = buf.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : wave.SampleBytes;
  out->resize(bytes / sizeof(int16_t));
  std::memcpy(out->data(), buf.data(), out->size() * sizeof(int16_t));
  return true;
}

}  // namespace

bool SdlPlayWave(const WaveFormat& wave, SoundMode mode) {
  if (!OpenDevice()) return false;
  std::vector<int16_t> samples;
  if (!Convert(wave, &samples)) return false;
  size_t frames = samples.size() / std::max<size_t>(Audio.Have.channels, 1);
  SDL_LockAudioDevice(Audio.Device);
  // Swapping keeps the locked section short: the old samples are freed later, outside the lock.
  Audio.Now.Samples.swap(samples);
  Audio.Now.Position = 0;
  Audio.Now.Looping = mode == SoundLoop;
  Audio.Now.Playing = true;
  Audio.Now.Gain = GainOf(Audio.Volume);
  SDL_UnlockAudioDevice(Audio.Device);
  if (mode == SoundSync) {
    // Blocks until the sound ends, pumping nothing; bounded by its length.
    uint32_t limit = SDL_GetTicks() + static_cast<uint32_t>(frames * 1000 / std::max(Audio.Have.freq, 1)) + 500;
    while (SdlSoundPlaying() && !SDL_TICKS_PASSED(SDL_GetTicks(), limit)) SDL_Delay(5);
    SdlStopSound();
  }
  return true;
}

void SdlStopSound() {
  if (!Audio.Device) return;
  SDL_LockAudioDevice(Audio.Device);
  Audio.Now.Playing = false;
  Audio.Now.Samples.clear();
  Audio.Now.Position = 0;
  SDL_UnlockAudioDevice(Audio.Device);
}

bool SdlSoundPlaying() {
  if (!Audio.Device) return false;
  SDL_LockAudioDevice(Audio.Device);
  bool playing = Audio.Now.Playing;
  SDL_UnlockAudioDevice(Audio.Device);
  return playing;
}

void SdlSetSoundVolume(uint32_t volume) {
  // Kept even with no device open, since SdlPlayWave takes the gain from it.
  Audio.Volume = volume;
  if (!Audio.Device) return;
  SDL_LockAudioDevice(Audio.Device);
  Audio.Now.Gain = GainOf(volume);
  SDL_UnlockAudioDevice(Audio.Device);
}

void SdlCloseSound() {
  if (Audio.Device) {
    SDL_CloseAudioDevice(Audio.Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The volume outlives the reset, so a reopened device plays at the same level.
  uint32_t volume = Audio.Volume;
  Audio = SdlAudioState{};
  Audio.Volume = volume;
}
