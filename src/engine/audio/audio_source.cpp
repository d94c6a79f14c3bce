// The audio source's operations (through the engine's audio service) and the registration of
// the audio components for scene data.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/audio/audio_service.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {

// Passes a source's play and stop requests to the audio service and works out how loud distance
// leaves it. awake() registers the source with the service and the destructor takes it out again;
// the calls in between test audio_ first, so a source that was never woken stays silent instead of
// failing. play() and playOneShot() both end in the service's start() and differ in the restart
// and loop arguments.
AudioSource::~AudioSource() {
  if (audio_) audio_->removeSource(*this);
}

void AudioSource::awake() {
  engine().audio().addSource(*this);
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || clip.empty()) return;
  if (audio_) audio_->start(*this, clip, 1.0f, loop, /*restart=*/true);
}

void AudioSource::stop() {
  if (audio_) audio_->stopSource(*this);
}

void AudioSource::playOneShot(const std::string& clipName) {
  if (!isActiveAndEnabled() || clipName.empty()) return;
  // The source's own loop setting is not used here, so a one-shot ends even on a looping source.
  if (audio_) audio_->start(*this, SoundClip(clipName), 1.0f, /*loop=*/false, /*restart=*/false);
}

bool AudioSource::isPlaying() const {
  return audio_ && audio_->playing(*this);
}

float AudioSource::spatialFactor() const {
  if (!spatial) return 1.0f;
  const AudioListener* listener = scene().findFirst<AudioListener>();
  if (!listener) return 1.0f;
  float d = glm::distance(transform().position(), listener->transform().position());
  if (d <= minDistance) return 1.0f;
  // Here d is already above minDistance, so the division below runs with a positive span. With the
  // defaults 1 and 50, a distance of 25.5 gives 1 - 24.5 / 49 = 0.5.
  if (d >= maxDistance || maxDistance <= minDistance) return 0.0f;
  // Linear fall-off between the two distances: easy to predict when placing sounds.
  return 1.0f - (d - minDistance) / (maxDistance - minDistance);
}

namespace {
// The quoted names are the keys scene data uses, so renaming one breaks the scenes that use it.
void reflectSource(Reflect<AudioSource>& r) {
  r.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("ignorePause", &AudioSource::ignorePause)
      .field("spatial", &AudioSource::spatial)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .method("play", &AudioSource::play)
      .method("stop", &AudioSource::stop)
      .method("playOneShot", &AudioSource::playOneShot);
}
void reflectListener(Reflect<AudioListener>&) {}
}  // namespace

void registerAudioComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>("AudioSource", &reflectSource);
  registry.add<AudioListener>("AudioListener", &reflectListener);
}

}  // namespace engine
