// A sound emitter on an object: a clip with volume, pitch and loop, played by game code, by
// buttons, or when the object shows (playOnAwake).
#pragma once

#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/component.h"

namespace engine {
class AudioService;
}

namespace engine {

class AudioSource : public Component {
 public:
  SoundClip clip;             ///< the sound played by play() and playOnAwake
  float volume = 1.0f;        ///< 0 to 1
  float pitch = 1.0f;         ///< playback speed (2: an octave up, half as long)
  bool loop = false;          ///< play() repeats the clip until stopped
  bool playOnAwake = false;   ///< play() whenever the source starts running (object shown)
  bool ignorePause = false;   ///< keeps playing while the game is paused or time scale is 0
  bool spatial = false;       ///< quieter with distance from the AudioListener
  float minDistance = 1.0f;   ///< full volume up to here
  float maxDistance = 50.0f;  ///< silent from here

  ~AudioSource() override;
  void awake() override;

  /// Plays `clip` from the start (stopping this source's other sounds). Nothing happens on
  /// a hidden object or a disabled source, or without a clip.
  void play();
  /// Stops every sound of this source.
  void stop();
  /// Plays another clip once over whatever this source plays.
  void playOneShot(const std::string& clipName);
  /// True while any sound of this source plays.
  bool isPlaying() const;
  /// The volume this source gives its voices now (spatial fall-off included; 1 when not
  /// spatial or when the scene has no listener).
  float spatialFactor() const;

 private:
  friend class AudioService;
  /// The service this source registered with at awake (none for a source never woken).
  AudioService* audio_ = nullptr;
};

/// The ears of the scene (one per scene, usually on the camera): spatial sources fall off
/// with their distance from it.
class AudioListener : public Component {};

}  // namespace engine
