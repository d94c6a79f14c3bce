// Advancing clip states (wrap modes, cross-fade weights, events once per pass) and blending
// them by layer into local positions, rotations, scales and UI anchored positions.
#include "engine/anim/clip_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace engine {

namespace {
// A huge step over a tiny looping clip fires each event at most this often in one frame.
constexpr int kMaxPassesPerFrame = 64;

// Turns the playing clips of one object into a pose with two calls a frame: advance() moves times,
// fades and events on, then apply() samples and blends. Clips and scene meet in channels_, one
// entry per object and property; state() looks up each track's channel once and keeps the index,
// so setRoot() has to come first. Normal clips share a total weight of 1 per channel from the
// highest layer down, and the rest pose fills what is left. A Once clip that ends in advance()
// stays enabled until apply() has shown its last frame.
glm::vec4 currentValue(GameObject& o, UiRect* rect, TrackProperty p) {
  const Transform& t = o.transform();
  switch (p) {
    case TrackProperty::Position:
      return glm::vec4(t.localPosition(), 0.0f);
    case TrackProperty::Rotation:
      return fromQuat(t.localRotation());
    case TrackProperty::Scale:
      return glm::vec4(t.localScale(), 0.0f);
    case TrackProperty::AnchoredPosition:
      return rect ? glm::vec4(rect->position, 0.0f, 0.0f) : glm::vec4(0.0f);
  }
  return glm::vec4(0.0f);
}
}  // namespace

float ClipState::normalizedTime() const {
  const float len = length();
  return len > 0.0f ? time / len : 0.0f;
}

float ClipState::sampleTime() const {
  const float len = length();
  if (len <= 0.0f) return 0.0f;
  // A negative speed can take time below zero, and fmod keeps the sign: with length 2, time 5
  // gives 1, while time -0.5 gives -0.5 and is moved up to 1.5.
  if (wrap == WrapMode::Loop) {
    float t = std::fmod(time, len);
    return t < 0.0f ? t + len : t;
  }
  return std::clamp(time, 0.0f, len);
}

void ClipMixer::setRoot(GameObject& root) {
  root_ = root.ref();
}

// An existing state of this name is returned as it is, and the clip passed in is then ignored.
// States sit behind unique_ptr, so references handed out here stay valid when states_ grows.
ClipState& ClipMixer::state(const std::string& name, std::shared_ptr<const Clip> clip) {
  if (ClipState* s = find(name)) return *s;
  auto s = std::make_unique<ClipState>();
  s->name = name;
  s->clip = std::move(clip);
  if (s->clip) {
    s->wrap = s->clip->wrap;
    s->blend = s->clip->blend;
    for (const Track& tr : s->clip->tracks) s->channelOfTrack.push_back(channelFor(tr));
  }
  states_.push_back(std::move(s));
  return *states_.back();
}

ClipState* ClipMixer::find(const std::string& name) {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}
const ClipState* ClipMixer::find(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

int ClipMixer::channelFor(const Track& track) {
  GameObject* root = root_.get();
  if (!root) return -1;
  GameObject* target = root->findChild(track.path);
  if (!target) return -1;
  UiRect* rect = nullptr;
  if (track.property == TrackProperty::AnchoredPosition) {
    rect = target->getComponent<UiRect>();
    if (!rect) return -1;
  }
  // Clips that animate the same property of the same object must meet in one channel, or their
  // weights could not be shared out and the last write would win.
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].object.get() == target && channels_[i].property == track.property)
      return static_cast<int>(i);
  }
  Channel ch;
  ch.object = target->ref();
  ch.transform = &target->transform();
  ch.rect = rect;
  ch.property = track.property;
  // The pose the object has when a clip first reaches it is what partial weights blend with.
  ch.rest = currentValue(*target, rect, track.property);
  channels_.push_back(ch);
  return static_cast<int>(channels_.size() - 1);
}

std::optional<std::string> ClipMixer::missingTarget(const Clip& clip, GameObject& root) {
  for (const Track& tr : clip.tracks) {
    GameObject* target = root.findChild(tr.path);
    if (!target) return "clip '" + clip.name + "': no child '" + tr.path + "'";
    if (tr.property == TrackProperty::AnchoredPosition && !target->getComponent<UiRect>()) {
      return "clip '" + clip.name + "': '" + (tr.path.empty() ? root.name() : tr.path) +
             "' has no UiRect for anchoredPosition";
    }
  }
  return std::nullopt;
}

// Queues the events from `from` up to but not including `to`, so an event exactly on a frame
// boundary belongs to the later step and is not queued twice.
void ClipMixer::collectEvents(ClipState& s, float from, float to) {
  const Clip& clip = *s.clip;
  const float len = clip.length;
  if (clip.events.empty() || to <= from || len <= 0.0f) return;
  if (s.wrap != WrapMode::Loop) {
    // An event at the very end fires when the end is reached.
    for (const ClipEvent& e : clip.events) {
      // `to` is capped at the length here, so an event at the very end is never below it. The last
      // test lets it through in the step that arrives: with length 1, going from 0.9 to 1.0 fires
      // an event at 1.0.
      if (e.time >= from && (e.time < to || (to >= len && e.time >= len && from < len)))
        pending_.emplace_back(&s, &e);
    }
    return;
  }
  // Each pass k fires the events at k * length + e, for the part of it this step covered.
  const int first = static_cast<int>(std::floor(from / len));
  const int last = std::min(static_cast<int>(std::floor(to / len)), first + kMaxPassesPerFrame);
  // With length 2 and an event at 0.5, a step from 1.9 to 2.6 covers passes 0 and 1. The event
  // then falls at 0.5 and 2.5, and only 2.5 lies in the step.
  for (int k = first; k <= last; ++k) {
    for (const ClipEvent& e : clip.events) {
      const float at = static_cast<float>(k) * len + e.time;
      if (at >= from && at < to) pending_.emplace_back(&s, &e);
    }
  }
}

void ClipMixer::advance(float dt) {
  pending_.clear();
  for (auto& sp : states_) {
    ClipState& s = *sp;
    s.endedThisFrame = false;
    s.passedEndThisFrame = false;
    if (!s.enabled || !s.clip) continue;
    const float before = s.time;
    s.time += dt * s.speed;
    const float len = s.length();
    if (s.wrap == WrapMode::Once && s.time >= len) {
      s.time = len;
      s.endedThisFrame = true;
    }
    // Loop times are not wrapped, so a finished pass shows as a higher whole number of lengths:
    // with length 2, going from 1.9 to 2.1 raises the floor from 0 to 1. Backward play does not
    // count.
    s.passedEndThisFrame =
        len > 0.0f && s.time > before &&
        (s.endedThisFrame || std::floor(s.time / len) > std::floor(before / len) ||
         (s.wrap == WrapMode::Clamp && before < len && s.time >= len));
    if (s.time > before) {
      const float to = s.wrap == WrapMode::Loop ? s.time : std::min(s.time, s.length());
      // For a clamped clip held past its end, `before` is above `to`; taking the larger one makes
      // the span empty, and collectEvents returns at once.
      collectEvents(s, before, std::max(to, before));
    }
    if (s.fadeRate > 0.0f) {
      const float step = s.fadeRate * dt;
      if (s.weight < s.fadeTarget) {
        s.weight = std::min(s.fadeTarget, s.weight + step);
      } else {
        s.weight = std::max(s.fadeTarget, s.weight - step);
      }
      // min and max return the target itself once a step reaches it, so the exact comparison
      // holds: 0.9 plus a step of 0.2 towards 1 gives 1.
      if (s.weight == s.fadeTarget) {
        s.fadeRate = 0.0f;
        if (s.stopWhenFaded && s.weight <= 0.0f) s.enabled = false;
      }
    }
  }
  // Listeners may play, stop or queue clips: they run once the states are consistent.
  auto events = std::move(pending_);
  pending_.clear();
  for (auto& [s, e] : events) fire(*s, *e);
}

void ClipMixer::fire(const ClipState& s, const ClipEvent& e) {
  if (GameObject* root = root_.get(); root && !e.function.empty()) {
    ObjectRef alive = root->ref();
    // An event method may destroy the root or add components, so the reference and the size are
    // tested again on each round, with an index instead of an iterator.
    for (std::size_t i = 0; alive && i < root->components().size(); ++i) {
      Component* c = root->components()[i].get();
      if (!c->type() || !c->type()->method(e.function) || !c->isActiveAndEnabled()) continue;
      try {
        invokeMethod(*c, e.function, e.argument);
      } catch (const CallError& err) {
        log("animation event '" + e.function + "' of clip '" + s.name + "': " + err.what());
      }
    }
  }
  if (listener_) listener_(s, e);
}

// Returns true when no blending is needed, which includes having no visible clip: nothing is
// written then and the targets keep their values. A second visible clip, an additive one or a
// weight below 1 sends apply() down the full path.
bool ClipMixer::applySingle() {
  // The common case, one clip at full weight and nothing else: its values are the pose.
  ClipState* only = nullptr;
  for (auto& s : states_) {
    if (!s->enabled || s->weight <= 0.0f) continue;
    if (only || s->blend != BlendMode::Normal || s->weight < 1.0f) return false;
    only = s.get();
  }
  if (only) {
    const float t = only->sampleTime();
    const auto& tracks = only->clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const int c = only->channelOfTrack[i];
      if (c >= 0) write(channels_[c], tracks[i].sample(t));
    }
    if (only->endedThisFrame) only->enabled = false;
  }
  return true;
}

void ClipMixer::apply() {
  if (applySingle()) return;
  for (Channel& ch : channels_) {
    ch.acc = glm::vec4(0.0f);
    ch.remaining = 1.0f;
    ch.touched = false;
  }
  layers_.clear();
  for (auto& s : states_) {
    if (s->enabled && s->weight > 0.0f && s->blend == BlendMode::Normal)
      layers_.push_back(s->layer);
  }
  std::sort(layers_.begin(), layers_.end(), std::greater<>());
  layers_.erase(std::unique(layers_.begin(), layers_.end()), layers_.end());
  // Say layer 1 puts 0.25 on a channel and layer 0 has two clips at weight 1. Layer 1 takes 0.25
  // and leaves 0.75; layer 0 sums to 2 and gets a share of 0.75, a scale of 0.375. Each of its
  // clips counts 0.375, and nothing is left for the rest pose.
  for (int layer : layers_) {
    // Pass 1: how much weight this layer puts on each channel, capped by what higher layers
    // left; pass 2: the weighted values.
    for (auto& s : states_) {
      if (!s->enabled || s->weight <= 0.0f || s->blend != BlendMode::Normal || s->layer != layer)
        continue;
      for (int c : s->channelOfTrack)
        if (c >= 0) channels_[c].layerSum += s->weight;
    }
    for (Channel& ch : channels_) {
      if (ch.layerSum <= 0.0f) continue;
      const float share = std::min(std::min(ch.layerSum, 1.0f), ch.remaining);
      ch.layerScale = share / ch.layerSum;
      ch.remaining -= share;
      // Cleared for the next layer and for the next apply(), whose reset loop leaves this field
      // alone.
      ch.layerSum = 0.0f;
    }
    for (auto& s : states_) {
      if (!s->enabled || s->weight <= 0.0f || s->blend != BlendMode::Normal || s->layer != layer)
        continue;
      const float t = s->sampleTime();
      const auto& tracks = s->clip->tracks;
      for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int c = s->channelOfTrack[i];
        if (c < 0) continue;
        Channel& ch = channels_[c];
        glm::vec4 v = tracks[i].sample(t);
        // Quaternions q and -q are one rotation: add them on the same side.
        if (ch.property == TrackProperty::Rotation && ch.touched && glm::dot(v, ch.acc) < 0.0f)
          v = -v;
        ch.acc += v * (s->weight * ch.layerScale);
        ch.touched = true;
      }
    }
  }
  for (Channel& ch : channels_) {
    if (!ch.touched) continue;
    if (ch.property == TrackProperty::Rotation) {
      // The rest pose joins on the same side as the sum; normalizing is needed because a weighted
      // sum of differing unit quaternions is shorter than 1.
      glm::vec4 rest = glm::dot(ch.rest, ch.acc) < 0.0f ? -ch.rest : ch.rest;
      ch.acc = fromQuat(glm::normalize(toQuat(ch.acc + rest * ch.remaining)));
    } else {
      ch.acc += ch.rest * ch.remaining;
    }
  }
  // Additive clips add their change since their first frame on top of the blended pose.
  for (auto& s : states_) {
    if (!s->enabled || s->weight <= 0.0f || s->blend != BlendMode::Additive) continue;
    const float t = s->sampleTime();
    const auto& tracks = s->clip->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const int c = s->channelOfTrack[i];
      if (c < 0) continue;
      Channel& ch = channels_[c];
      // With no normal clip on the channel, the base is the stored rest pose. Reading back the
      // object's current value instead would pile the change up frame after frame.
      if (!ch.touched) {
        ch.acc = ch.rest;
        ch.touched = true;
      }
      const glm::vec4 v = tracks[i].sample(t);
      const glm::vec4 v0 = tracks[i].sample(0.0f);
      if (ch.property == TrackProperty::Rotation) {
        // The turn from the first frame to now. Sliding from identity scales it by the weight, and
        // multiplying on the right applies it in the axes of the blended rotation.
        glm::quat delta = glm::inverse(toQuat(v0)) * toQuat(v);
        delta = glm::slerp(glm::quat(1, 0, 0, 0), delta, s->weight);
        ch.acc = fromQuat(glm::normalize(toQuat(ch.acc) * delta));
      } else {
        ch.acc += (v - v0) * s->weight;
      }
    }
  }
  for (Channel& ch : channels_) {
    if (ch.touched) write(ch, ch.acc);
  }
  for (auto& s : states_) {
    if (s->endedThisFrame) s->enabled = false;
  }
}

void ClipMixer::write(Channel& ch, const glm::vec4& v) {
  // Tested first because the cached transform and rect pointers do not keep their object alive.
  if (!ch.object) return;
  Transform& t = *ch.transform;
  switch (ch.property) {
    case TrackProperty::Position:
      t.setLocalPosition(glm::vec3(v));
      break;
    case TrackProperty::Rotation:
      t.setLocalRotation(toQuat(v));
      break;
    case TrackProperty::Scale:
      t.setLocalScale(glm::vec3(v));
      break;
    case TrackProperty::AnchoredPosition:
      if (ch.rect) ch.rect->position = glm::vec2(v);
      break;
  }
}

}  // namespace engine
