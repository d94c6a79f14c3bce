// Animation: the clip player component. Plays named clips of its clip set on its object and
// children, with cross-fades, queued clips, speeds, layers and additive blending.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/clip_mixer.h"
#include "engine/component.h"
#include "engine/data/field_io.h"

namespace engine {

template <class T>
class Reflect;

/// A "clips" field: the clip set's name; loading checks the file, and once the objects
/// exist, that every track's child path is there.
struct ClipSetField {
  std::string name;
  std::shared_ptr<const ClipSet> set;
};
void readField(const nlohmann::json& j, ClipSetField& out, LoadContext& ctx);
/// Written back as the clip set's name, the form the reader takes.
inline void writeField(const ClipSetField& v, nlohmann::json& out) {
  writeField(v.name, out);
}

/// A "play" field: a clip of the same component's clip set (checked once the set is loaded).
struct ClipNameField {
  std::string name;
};
void readField(const nlohmann::json& j, ClipNameField& out, LoadContext& ctx);
inline void writeField(const ClipNameField& v, nlohmann::json& out) {
  writeField(v.name, out);
}

class Animation : public Component {
 public:
  ClipSetField clips;
  ClipNameField playOnStart;  ///< played when the component starts ("" = none); "play" in data

  void awake() override;
  void start() override;

  /// Plays the clip at full weight, stopping the others of its layer. A clip already
  /// playing at full weight goes on; a stopped one starts from 0. False if there is none.
  bool play(const std::string& name);
  /// Fades the clip in over `seconds` while the others of its layer fade out and stop.
  bool crossFade(const std::string& name, float seconds = 0.3f);
  /// Plays the clip once the current one ends (a looping one: at the end of its pass).
  bool playQueued(const std::string& name);
  void stop();
  void stop(const std::string& name);
  bool isPlaying(const std::string& name) const;
  bool isPlaying() const;
  /// Rewinds the clip to its start.
  void rewind(const std::string& name);

  /// The state of a clip (speed, time, weight, blend, wrap, layer); nullptr when unknown.
  ClipState* state(const std::string& name);
  const ClipState* state(const std::string& name) const;
  float time(const std::string& name) const;
  void setTime(const std::string& name, float seconds);
  float normalizedTime(const std::string& name) const;
  void setSpeed(const std::string& name, float speed);
  void setBlendMode(const std::string& name, BlendMode mode);
  void setLayer(const std::string& name, int layer);
  /// The playing clip of the highest weight (on the highest layer), "" when none plays.
  std::string currentClip() const;

  /// Adds (or replaces the set of) clips in code.
  void addClip(std::shared_ptr<const Clip> clip);
  void setClipSet(std::shared_ptr<const ClipSet> set);
  bool hasClip(const std::string& name) const;
  /// Called for every event a clip passes (after the event's operation, if any, ran).
  void onEvent(ClipMixer::EventListener listener) { mixer_.setEventListener(std::move(listener)); }

  /// One animation step: times, fades, events, queued clips, then the pose.
  void animate(float dt);

  static void reflect(Reflect<Animation>& r);

 private:
  // The button operations' forms (a bound call has no return value).
  void playOp(const std::string& name) { play(name); }
  void crossFadeOp(const std::string& name) { crossFade(name); }
  void queueOp(const std::string& name) { playQueued(name); }
  void stopOp() { stop(); }
  ClipState* ensure(const std::string& name);
  void bind();

  ClipMixer mixer_;
  std::map<std::string, std::shared_ptr<const Clip>> extra_;
  std::deque<std::string> queue_;
  bool bound_ = false;
};

}  // namespace engine
