// The clip states of one animated object: advancing their times (wrap, fades, events) and
// blending their tracks into the transforms of the object and its children.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/object_ref.h"

namespace engine {

class GameObject;
class Transform;
class UiRect;

/// One clip as it plays on an object: its time, speed, weight, blend and wrap mode.
struct ClipState {
  std::string name;
  std::shared_ptr<const Clip> clip;
  float time = 0.0f;   ///< seconds played since the start, loops included (never wrapped)
  float speed = 1.0f;  ///< multiplies the frame time
  float weight = 0.0f;
  BlendMode blend = BlendMode::Normal;
  WrapMode wrap = WrapMode::Loop;
  int layer = 0;         ///< higher layers take their weight before lower ones
  bool enabled = false;  ///< playing (advancing and applied)
  float fadeTarget = 0.0f;
  float fadeRate = 0.0f;  ///< weight per second towards fadeTarget (0: no fade)
  bool stopWhenFaded = false;
  bool endedThisFrame = false;      ///< a Once clip reached its end in this frame's advance
  bool passedEndThisFrame = false;  ///< this frame's advance finished a pass of the clip
  std::vector<int> channelOfTrack;  ///< per clip track, its channel (-1: no such target)

  float length() const { return clip ? clip->length : 0.0f; }
  /// time / length: the integer part counts the completed passes.
  float normalizedTime() const;
  /// The clip time to sample at (wrapped for loops, held at the end otherwise).
  float sampleTime() const;
};

/// The states, the channels they write and the blending, for one animated root object.
class ClipMixer {
 public:
  using EventListener = std::function<void(const ClipState&, const ClipEvent&)>;

  /// The object whose children the track paths name.
  void setRoot(GameObject& root);
  GameObject* root() const { return root_.get(); }

  /// The state of this name, made (disabled, weight 0) when new.
  ClipState& state(const std::string& name, std::shared_ptr<const Clip> clip);
  ClipState* find(const std::string& name);
  const ClipState* find(const std::string& name) const;
  std::vector<std::unique_ptr<ClipState>>& states() { return states_; }
  const std::vector<std::unique_ptr<ClipState>>& states() const { return states_; }

  /// Moves times and fades on by dt and collects the events passed; fires them afterwards
  /// (so a listener may play other clips). Once clips that ended are stopped after apply().
  void advance(float dt);
  /// Blends every enabled state and writes the result to the targets.
  void apply();
  /// Calls the event's function on the root's components and tells the listener.
  void setEventListener(EventListener listener) { listener_ = std::move(listener); }
  const EventListener& eventListener() const { return listener_; }

  /// A missing target of the clip under `root` ("no child 'ArmL/Pivot'"), or nullopt.
  static std::optional<std::string> missingTarget(const Clip& clip, GameObject& root);

 private:
  struct Channel {
    ObjectRef object;
    /// The object's transform, used only while `object` lives: the write reads the two apart
    /// from each other, not one through the other.
    Transform* transform = nullptr;
    UiRect* rect = nullptr;
    TrackProperty property = TrackProperty::Position;
    glm::vec4 rest{0.0f};
    glm::vec4 acc{0.0f};
    float remaining = 1.0f;
    float layerSum = 0.0f;
    float layerScale = 0.0f;
    bool touched = false;
  };
  int channelFor(const Track& track);
  /// Writes the pose of a lone full-weight clip; false when clips must be blended.
  bool applySingle();
  void collectEvents(ClipState& s, float from, float to);
  void fire(const ClipState& s, const ClipEvent& e);
  void write(Channel& ch, const glm::vec4& value);

  ObjectRef root_;
  std::vector<std::unique_ptr<ClipState>> states_;
  std::vector<Channel> channels_;
  std::vector<int> layers_;  // scratch
  std::vector<std::pair<const ClipState*, const ClipEvent*>> pending_;
  EventListener listener_;
};

}  // namespace engine
