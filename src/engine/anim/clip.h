// Animation clips as data: keyframe tracks on named child objects, a length, a wrap mode and
// events at clip times; a clip set is the named clips one model can play.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What happens when a clip's time passes its length.
enum class WrapMode {
  Once,   ///< plays to the end and stops there
  Loop,   ///< starts again from the beginning
  Clamp,  ///< keeps playing, holding the last frame
};

/// How a playing clip combines with the others on the same objects.
enum class BlendMode {
  Normal,    ///< weighted average with the other clips (and the rest pose)
  Additive,  ///< adds its change from its first frame on top of the rest
};

/// Which value of the target a track writes.
enum class TrackProperty {
  Position,          ///< Transform local position
  Rotation,          ///< Transform local rotation (slerped)
  Scale,             ///< Transform local scale
  AnchoredPosition,  ///< the UiRect's anchored position (x, y) on the same object
};

/// One key: a time in seconds and a value (x, y, z for vectors; w, x, y, z for rotations).
struct Keyframe {
  float time = 0.0f;
  glm::vec4 value{0.0f};
};

/// Keys of one property of one object, sorted by time.
struct Track {
  std::string path;  ///< child path relative to the animated object; "" is the object itself
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;
  /// Rotation tracks: the angle from each key to the next (filled by Clip::finish, which
  /// also turns each key to the same side as the one before, so slerp takes the short way).
  std::vector<float> segmentAngles;
  std::vector<float> segmentInvSin;  ///< 1 / sin of each segment angle

  /// The value at time t: linear between keys (slerp for rotations), held before the first
  /// key and after the last one.
  glm::vec4 sample(float t) const;
};

/// A named moment of a clip: calls `function` on the object's components through the
/// registry (with an optional argument) and tells the player's event listeners.
struct ClipEvent {
  float time = 0.0f;
  std::string function;
  std::optional<std::string> argument;
};

struct Clip {
  std::string name;
  float length = 1.0f;
  WrapMode wrap = WrapMode::Loop;
  BlendMode blend = BlendMode::Normal;  ///< the blend mode a new state of this clip starts with
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  ///< sorted by time

  /// Sorts keys and events by time (call after building a clip in code).
  void finish();
};

/// The clips of one model, by name.
struct ClipSet {
  std::string name;
  std::map<std::string, std::shared_ptr<const Clip>> clips;

  const Clip* find(const std::string& clipName) const;
  std::shared_ptr<const Clip> share(const std::string& clipName) const;
};

/// Rotation keys written as Euler degrees (x pitch, y yaw, z roll), as Transform uses them.
glm::vec4 rotationKey(const glm::vec3& eulerDegrees);
glm::quat toQuat(const glm::vec4& wxyz);
glm::vec4 fromQuat(const glm::quat& q);

}  // namespace engine
