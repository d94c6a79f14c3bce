// Summing voices into a stereo buffer, and keeping the voice list in step with the engine.
#include "app/desktop/audio_mix.h"

#include <algorithm>
#include <cmath>

namespace app::desktop {

void mixVoices(std::vector<MixVoice>& voices, float* out, std::size_t frames, int deviceRate) {
  std::fill(out, out + frames * 2, 0.0f);
  // Voices without a clip go too, so the loop below can dereference clip unchecked.
  std::erase_if(voices, [](const MixVoice& v) { return v.done || !v.clip; });
  for (MixVoice& v : voices) {
    const std::vector<float>& s = v.clip->samples;
    // An empty clip must not go further: with n = 0 a looping voice would reach fmod(cursor, 0),
    // which is NaN, and index with it.
    if (v.paused || s.empty()) continue;
    const double step = static_cast<double>(v.pitch) * v.clip->rate / deviceRate;
    const double n = static_cast<double>(s.size());
    for (std::size_t f = 0; f < frames; ++f) {
      if (v.cursor >= n) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        // Keeps the overshoot, so the loop stays in time: with 100 samples, 100.5 becomes 0.5.
        v.cursor = std::fmod(v.cursor, n);
      }
      const std::size_t i = static_cast<std::size_t>(v.cursor);
      const float frac = static_cast<float>(v.cursor - static_cast<double>(i));
      // The next sample wraps to the start for a loop, fades to silence otherwise.
      const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      const float value = (s[i] + (next - s[i]) * frac) * v.gain;
      out[2 * f] += value;
      out[2 * f + 1] += value;
      v.cursor += step;
    }
  }
  // Clamps the finished sum, not each step: 0.8 + 0.7 - 0.6 gives 0.9, where clamping early would
  // give 0.4.
  for (std::size_t k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

void applyVoiceEvent(std::vector<MixVoice>& voices, const engine::VoiceEvent& e,
                     std::shared_ptr<const MixClip> clip) {
  using Kind = engine::VoiceEvent::Kind;
  auto it = std::find_if(voices.begin(), voices.end(),
                         [&](const MixVoice& v) { return v.id == e.voice; });
  switch (e.kind) {
    case Kind::Start:
      if (!clip) return;
      voices.push_back({e.voice, std::move(clip), 0.0, e.gain, e.pitch, e.loop, e.paused, false});
      break;
    case Kind::Stop:
      // An unknown id is normal here: the voice may have ended and been dropped by a mix.
      if (it != voices.end()) voices.erase(it);
      break;
    // Only gain and pause follow the engine; the cursor stays, so a resumed voice continues where
    // it stopped.
    case Kind::Change:
      if (it != voices.end()) {
        it->gain = e.gain;
        it->paused = e.paused;
      }
      break;
  }
}

}  // namespace app::desktop
