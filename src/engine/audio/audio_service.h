// The engine's sound: master volume and mute, pause, the voices that play, the record of what
// played (read by tests and headless runs) and the feed of play events for a sound device.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_catalogue.h"
#include "engine/audio/sound_clip.h"
#include "engine/engine.h"
#include "engine/object_ref.h"

namespace engine {

class AudioSource;

/// One play, as it started.
struct PlayRecord {
  std::string clip;
  double time = 0.0;    ///< scaled game time of the start
  std::string object;   ///< path of the source's object
  float volume = 0.0f;  ///< the volume it started at: source volume x master (0 while muted)
  bool loop = false;
};

/// What a sound device is told about a voice. Gains and pitch are final: the device only
/// mixes.
struct VoiceEvent {
  enum class Kind { Start, Stop, Change };
  Kind kind = Kind::Start;
  std::uint32_t voice = 0;
  std::string clip;     ///< Start only
  float gain = 1.0f;    ///< Start, Change
  float pitch = 1.0f;   ///< Start
  bool loop = false;    ///< Start
  bool paused = false;  ///< Start, Change: held where it is, silent
};

/// The engine's sound service, engine.audio() (also engine.service<AudioService>()). It keeps
/// every voice on the game's frame clock, so a headless run plays exactly what a window would:
/// the window's device is fed the same voices through takeEvents().
class AudioService : public FrameSystem {
 public:
  /// How many plays recent() keeps.
  static constexpr std::size_t kRecordSize = 64;

  explicit AudioService(Engine& engine);
  ~AudioService() override;

  /// Master volume, 0 to 1 (clamped); every voice's gain follows it at once.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }
  /// Mute: every voice plays at gain 0 and new plays are recorded at volume 0.
  void setMute(bool muted);
  bool muted() const { return muted_; }
  /// Holds every voice whose source does not ignore pause (a game's pause menu).
  void pause(bool paused);
  bool paused() const { return paused_; }
  /// True while such voices are held: paused, or the game's time scale is 0.
  bool holding() const;

  /// The last kRecordSize plays, oldest first.
  const std::deque<PlayRecord>& recent() const { return recent_; }
  /// Plays of a clip since the engine started.
  int playCount(const std::string& clip) const;
  int totalPlays() const { return totalPlays_; }
  /// Voices playing now.
  std::size_t voiceCount() const { return voices_.size(); }

  SoundCatalogue& clips() { return clips_; }

  /// Turns the event feed on for a sound device; while off (headless) no events are kept.
  void setFeedEnabled(bool enabled);
  /// The events since the last call, in order.
  std::vector<VoiceEvent> takeEvents();

  // ---- for AudioSource ----
  /// Starts a voice of `clip` for `source`; `restart` stops the source's other voices first.
  /// Returns false (logged) when the clip cannot be played.
  bool start(AudioSource& source, const SoundClip& clip, float volumeScale, bool loop,
             bool restart);
  void stopSource(const AudioSource& source);
  bool playing(const AudioSource& source) const;
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);

  // ---- FrameSystem ----
  void endOfFrame() override;
  void applicationPause(bool paused) override;

 private:
  struct Voice {
    std::uint32_t id = 0;
    const AudioSource* source = nullptr;
    std::string clip;
    double length = 0.0;
    double elapsed = 0.0;  ///< seconds of the clip played (pitch included)
    float volume = 1.0f;   ///< the source's volume times the one-shot scale
    float pitch = 1.0f;
    bool loop = false;
    std::int64_t startFrame = 0;
    float gain = 0.0f;  ///< as last told to the device
    bool held = false;  ///< as last told to the device
  };
  struct Tracked {
    AudioSource* source;
    bool running;  ///< active and enabled at the end of the last frame
  };
  float gainOf(const Voice& v) const;
  bool heldFor(const AudioSource& source) const;
  void push(VoiceEvent e);
  void stopVoiceAt(std::size_t i, bool tellDevice);
  void refreshSources();

  Engine& engine_;
  SoundCatalogue clips_;
  float master_ = 1.0f;
  bool muted_ = false;
  bool paused_ = false;
  bool appPaused_ = false;
  std::vector<Voice> voices_;
  std::vector<Tracked> sources_;
  std::uint32_t nextVoice_ = 1;
  std::deque<PlayRecord> recent_;
  std::unordered_map<std::string, int> counts_;
  int totalPlays_ = 0;
  bool feed_ = false;
  std::vector<VoiceEvent> events_;
};

}  // namespace engine
