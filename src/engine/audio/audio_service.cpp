// Voices on the frame clock: start, stop, hold while paused, end when their clip ends, follow
// the master volume; the play record; the event feed for a sound device.
#include "engine/audio/audio_service.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/assets.h"
#include "engine/log.h"

namespace engine {

AudioService::AudioService(Engine& engine)
    : engine_(engine), clips_(engine.assets().root() / "sounds") {}

AudioService::~AudioService() {
  for (Tracked& t : sources_) t.source->audio_ = nullptr;
}

void AudioService::setMasterVolume(float volume) {
  master_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
}

void AudioService::setMute(bool muted) {
  muted_ = muted;
}

void AudioService::pause(bool paused) {
  paused_ = paused;
}

bool AudioService::holding() const {
  return paused_ || engine_.time().timeScale == 0.0f;
}

bool AudioService::heldFor(const AudioSource& source) const {
  return appPaused_ || (!source.ignorePause && holding());
}

int AudioService::playCount(const std::string& clip) const {
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

void AudioService::setFeedEnabled(bool enabled) {
  feed_ = enabled;
  if (!enabled) events_.clear();
}

std::vector<VoiceEvent> AudioService::takeEvents() {
  std::vector<VoiceEvent> out;
  out.swap(events_);
  return out;
}

void AudioService::push(VoiceEvent e) {
  if (feed_) events_.push_back(std::move(e));
}

float AudioService::gainOf(const Voice& v) const {
  if (muted_) return 0.0f;
  return std::clamp(v.volume, 0.0f, 1.0f) * master_ * v.source->spatialFactor();
}

bool AudioService::start(AudioSource& source, const SoundClip& clip, float volumeScale, bool loop,
                         bool restart) {
  std::optional<double> length = clips_.find(clip.name);
  if (!length) {
    // Scene data is checked when it loads; this is a clip named by code.
    try {
      clips_.length(clip.name);
    } catch (const SoundError& e) {
      log(source.gameObject().path() + ": sound '" + clip.name + "' cannot play: " + e.what());
    }
    return false;
  }
  if (restart) stopSource(source);
  Voice v;
  v.id = nextVoice_++;
  v.source = &source;
  v.clip = clip.name;
  v.length = *length;
  v.volume = source.volume * volumeScale;
  // Pitch is a playback speed; kept in a range a resampler handles well.
  v.pitch = std::clamp(std::isfinite(source.pitch) ? source.pitch : 1.0f, 0.1f, 4.0f);
  v.loop = loop;
  v.startFrame = engine_.time().frameCount;
  v.gain = gainOf(v);
  v.held = heldFor(source);
  voices_.push_back(v);
  // The source is running now, so a playOnAwake source shown this frame does not start twice.
  for (Tracked& t : sources_) {
    if (t.source == &source) t.running = true;
  }

  PlayRecord rec{clip.name, engine_.time().time, source.gameObject().path(), v.gain, loop};
  recent_.push_back(rec);
  if (recent_.size() > kRecordSize) recent_.pop_front();
  ++counts_[clip.name];
  ++totalPlays_;
  push({VoiceEvent::Kind::Start, v.id, v.clip, v.gain, v.pitch, v.loop, v.held});
  return true;
}

void AudioService::stopVoiceAt(std::size_t i, bool tellDevice) {
  if (tellDevice) push({VoiceEvent::Kind::Stop, voices_[i].id, {}, 0.0f, 1.0f, false, false});
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioService::stopSource(const AudioSource& source) {
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].source == &source) stopVoiceAt(i, true);
  }
}

bool AudioService::playing(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == &source; });
}

void AudioService::addSource(AudioSource& source) {
  if (source.audio_) return;
  source.audio_ = this;
  sources_.push_back({&source, false});
}

void AudioService::removeSource(AudioSource& source) {
  stopSource(source);
  std::erase_if(sources_, [&](const Tracked& t) { return t.source == &source; });
  source.audio_ = nullptr;
}

void AudioService::refreshSources() {
  // Index loop: play() may not add sources, but keep it safe against that anyway.
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* s = sources_[i].source;
    bool running = s->isActiveAndEnabled() && !s->gameObject().destroyed();
    if (running == sources_[i].running) continue;
    sources_[i].running = running;
    if (!running) {
      stopSource(*s);  // a hidden object or a disabled source falls silent
    } else if (s->playOnAwake) {
      s->play();
    }
  }
}

void AudioService::endOfFrame() {
  refreshSources();
  const std::int64_t frame = engine_.time().frameCount;
  // Sound runs on real time: a slowed game does not slow its sounds, a paused one holds them.
  const double dt = engine_.time().unscaledDeltaTime;
  for (std::size_t i = voices_.size(); i-- > 0;) {
    Voice& v = voices_[i];
    bool held = heldFor(*v.source);
    if (!held && v.startFrame < frame) v.elapsed += dt * v.pitch;
    if (v.elapsed >= v.length) {
      if (!v.loop) {
        // The device plays the clip to its end by itself: no stop, which would cut the tail
        // short by the difference of the two clocks.
        stopVoiceAt(i, false);
        continue;
      }
      v.elapsed = std::fmod(v.elapsed, v.length);
    }
    float gain = gainOf(v);
    if (std::abs(gain - v.gain) > 1e-4f || held != v.held) {
      v.gain = gain;
      v.held = held;
      push({VoiceEvent::Kind::Change, v.id, {}, gain, v.pitch, v.loop, held});
    }
  }
}

void AudioService::applicationPause(bool paused) {
  appPaused_ = paused;
}

}  // namespace engine
