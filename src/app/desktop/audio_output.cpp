// SDL2 audio: the device, the callback that mixes, WAV decoding with SDL_LoadWAV and SDL's
// converter, and the per-frame hand-over of the engine's voice events.
#include "app/desktop/audio_output.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/audio/audio_service.h"

namespace app::desktop {

AudioOutput::AudioOutput(engine::Engine& engine, Say say) : engine_(engine), say_(std::move(say)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    say_(fmt::format("audio: no sound: {}", SDL_GetError()));
    return;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // ~21 ms a callback: short enough for clicks to feel immediate
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    say_(fmt::format("audio: no sound: no output device opens ({})", SDL_GetError()));
    return;
  }
  rate_ = have.freq;
  const char* driver = SDL_GetCurrentAudioDriver();
  say_(fmt::format("audio: device opened: driver {}, {} Hz, {} channels, {} frames a buffer",
                   driver ? driver : "?", have.freq, have.channels, have.samples));
  engine_.audio().setFeedEnabled(true);
  engine_.addSystem(*this);
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) {
    engine_.removeSystem(*this);
    engine_.audio().setFeedEnabled(false);
    SDL_CloseAudioDevice(device_);
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioOutput::summary() const {
  if (device_ == 0) return "audio: silent (no device)";
  return fmt::format("audio: played {} sounds, {} clips decoded{}", played_, clips_.size(),
                     failedClips_ ? fmt::format(", {} failed", failedClips_) : std::string());
}

std::shared_ptr<const MixClip> AudioOutput::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const MixClip> decoded;
  const std::string path = engine_.audio().clips().path(name).string();
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
    say_(fmt::format("audio: {} cannot be decoded: {}", path, SDL_GetError()));
  } else {
    // Whatever the file holds (8/16-bit, stereo), the mixer gets mono float at its own rate.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) <
        0) {
      say_(fmt::format("audio: {} cannot be converted: {}", path, SDL_GetError()));
    } else {
      std::vector<Uint8> buffer(static_cast<std::size_t>(length) * cvt.len_mult);
      std::memcpy(buffer.data(), data, length);
      cvt.buf = buffer.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) == 0) {
        auto c = std::make_shared<MixClip>();
        c->rate = spec.freq;
        c->samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
        std::memcpy(c->samples.data(), buffer.data(), c->samples.size() * sizeof(float));
        decoded = std::move(c);
      }
    }
    SDL_FreeWAV(data);
  }
  if (!decoded) ++failedClips_;
  clips_[name] = decoded;  // a clip that fails is not tried again every play
  return decoded;
}

void AudioOutput::endOfFrame() {
  std::vector<engine::VoiceEvent> events = engine_.audio().takeEvents();
  if (events.empty()) return;
  // Decode first, outside the lock: the callback must never wait for a file.
  std::vector<std::shared_ptr<const MixClip>> decoded(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].kind == engine::VoiceEvent::Kind::Start) {
      decoded[i] = clip(events[i].clip);
      if (decoded[i]) ++played_;
    }
  }
  SDL_LockAudioDevice(device_);
  for (std::size_t i = 0; i < events.size(); ++i) applyVoiceEvent(voices_, events[i], decoded[i]);
  SDL_UnlockAudioDevice(device_);
}

void AudioOutput::applicationPause(bool paused) {
  // In the background the window does not tick, so the device itself is paused.
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  mixVoices(out->voices_, reinterpret_cast<float*>(stream),
            static_cast<std::size_t>(bytes) / (2 * sizeof(float)), out->rate_);
}

}  // namespace app::desktop
