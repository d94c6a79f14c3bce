// The window's sound mixer, without any device: decoded clips, the voices that play them and
// the function that sums them into a stereo buffer. The device callback only calls mixVoices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_service.h"

namespace app::desktop {

/// A decoded clip: mono float samples at their own rate.
struct MixClip {
  std::vector<float> samples;
  int rate = 44100;
};

/// One sound being mixed.
struct MixVoice {
  std::uint32_t id = 0;
  std::shared_ptr<const MixClip> clip;
  double cursor = 0.0;  ///< position in the clip, in its samples
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool paused = false;
  bool done = false;  ///< reached its end (not looping); dropped by the next mix
};

/// Adds every voice into `out` (interleaved stereo, `frames` frames, overwritten) at
/// `deviceRate`, advancing each voice by pitch x clip rate / device rate per frame with linear
/// interpolation between samples; the sum is clipped to [-1, 1]. Paused voices add nothing and
/// keep their place; voices that reach their end are marked done, and done ones are removed.
void mixVoices(std::vector<MixVoice>& voices, float* out, std::size_t frames, int deviceRate);

/// Applies one event of the engine's feed to the voice list. `clip` is the decoded clip of a
/// Start (a Start without one is ignored: its file could not be decoded).
void applyVoiceEvent(std::vector<MixVoice>& voices, const engine::VoiceEvent& event,
                     std::shared_ptr<const MixClip> clip);

}  // namespace app::desktop
