// Keyframe sampling (linear and slerp, held outside the keys) and clip bookkeeping.
#include "engine/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Samples animation tracks at a given time and prepares them for it. Rotations travel as plain
// vec4 in w, x, y, z order, which matches the glm::quat constructor, so toQuat and fromQuat only
// repack. Clip::finish has to run after the keys are set and before sampling: Track::sample finds
// its segment by binary search and reads the tables that finish fills.
glm::quat toQuat(const glm::vec4& v) {
  return glm::quat(v.x, v.y, v.z, v.w);
}
glm::vec4 fromQuat(const glm::quat& q) {
  return glm::vec4(q.w, q.x, q.y, q.z);
}
glm::vec4 rotationKey(const glm::vec3& eulerDegrees) {
  return fromQuat(glm::quat(glm::radians(eulerDegrees)));
}

glm::vec4 Track::sample(float t) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t lies strictly between the first and last key times, so next is neither begin nor end.
  // With keys at 0, 1, 1 and 2, t = 1 picks the key at 2, and a becomes the second key at 1: a
  // jump shows its later value.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
  if (property == TrackProperty::Rotation) {
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    // Tables that do not fit the key count mean finish has not run on these keys; glm's slerp does
    // the work then.
    if (segmentAngles.size() + 1 != keys.size())
      return fromQuat(glm::slerp(toQuat(a.value), toQuat(b.value), u));
    // Slerp with the angle of the segment worked out once, when the clip was finished.
    const float angle = segmentAngles[i];
    if (angle < 1e-4f) return glm::normalize(a.value + (b.value - a.value) * u);
    const float inv = segmentInvSin[i];
    return a.value * (std::sin((1.0f - u) * angle) * inv) + b.value * (std::sin(u * angle) * inv);
  }
  return a.value + (b.value - a.value) * u;
}

void Clip::finish() {
  for (Track& tr : tracks) {
    std::stable_sort(tr.keys.begin(), tr.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tr.segmentAngles.clear();
    tr.segmentInvSin.clear();
    if (tr.property != TrackProperty::Rotation) continue;
    for (std::size_t i = 0; i + 1 < tr.keys.size(); ++i) {
      glm::vec4& a = tr.keys[i].value;
      glm::vec4& b = tr.keys[i + 1].value;
      a = glm::normalize(a);
      b = glm::normalize(b);
      // The flip runs forward, so each key is compared with its already turned predecessor, and
      // the angle stays at most 90 degrees.
      if (glm::dot(a, b) < 0.0f) b = -b;
      const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
      tr.segmentAngles.push_back(angle);
      tr.segmentInvSin.push_back(angle < 1e-4f ? 0.0f : 1.0f / std::sin(angle));
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

const Clip* ClipSet::find(const std::string& clipName) const {
  auto it = clips.find(clipName);
  return it == clips.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Clip> ClipSet::share(const std::string& clipName) const {
  auto it = clips.find(clipName);
  return it == clips.end() ? nullptr : it->second;
}

}  // namespace engine
