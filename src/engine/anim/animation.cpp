// The clip player: playing, cross-fading and queueing named clips on its object.
#include "engine/anim/animation.h"

#include <nlohmann/json.hpp>

#include "engine/anim/anim_assets.h"
#include "engine/data/registry.h"
#include "engine/engine.h"

namespace engine {

// Only the name is read here. The deferred step loads the set and writes it through a reference to
// the field, so the field must stay at the same address until that step has run.
void readField(const nlohmann::json& j, ClipSetField& out, LoadContext& ctx) {
  if (!j.is_string() || j.get<std::string>().empty())
    throw FieldError("expected the name of a clip set in anims/");
  out.name = j.get<std::string>();
  // With no set left from an earlier read, the deferred step loads the one just named instead of
  // returning early.
  out.set.reset();
  // Checked once every object of the file exists, so that track paths into children and
  // the clip to play can be looked at; "@." is the object that holds the field.
  ctx.defer(".", "clip set", [&out](GameObject& self) {
    if (out.set) return true;  // already loaded for the "play" field
    out.set = loadClipSet(self.scene().engine().assets(), out.name);
    for (const auto& [name, clip] : out.set->clips) {
      if (auto missing = ClipMixer::missingTarget(*clip, self))
        throw FieldError("clip set '" + out.name + "': " + *missing);
    }
    return true;
  });
}

// The name only means something next to the clip set of the component that holds this field, so
// the deferred step first has to find that component.
void readField(const nlohmann::json& j, ClipNameField& out, LoadContext& ctx) {
  if (!j.is_string()) throw FieldError("expected the name of a clip");
  out.name = j.get<std::string>();
  if (out.name.empty()) return;
  ctx.defer(".", "clip", [&out](GameObject& self) {
    for (const auto& c : self.components()) {
      auto* a = dynamic_cast<Animation*>(c.get());
      // An object may hold several Animation components; comparing addresses picks the one this
      // very field belongs to.
      if (!a || &a->playOnStart != &out) continue;
      if (a->clips.name.empty()) throw FieldError("no 'clips' to play '" + out.name + "' from");
      // The two deferred steps work in either order: if this one comes first, it loads and checks
      // the set, and the other then finds it present.
      if (!a->clips.set) {
        ClipSetField& set = a->clips;
        set.set = loadClipSet(self.scene().engine().assets(), set.name);
        for (const auto& [name, clip] : set.set->clips) {
          if (auto missing = ClipMixer::missingTarget(*clip, self))
            throw FieldError("clip set '" + set.name + "': " + *missing);
        }
      }
      if (!a->clips.set->find(out.name))
        throw FieldError("clip set '" + a->clips.name + "' has no clip '" + out.name + "'");
    }
    return true;
  });
}

void Animation::reflect(Reflect<Animation>& r) {
  r.field("clips", &Animation::clips)
      .field("play", &Animation::playOnStart)
      .method("play", &Animation::playOp)
      .method("crossFade", &Animation::crossFadeOp)
      .method("playQueued", &Animation::queueOp)
      .method("stop", &Animation::stopOp);
}

void Animation::awake() {
  bind();
}

void Animation::start() {
  if (!playOnStart.name.empty()) play(playOnStart.name);
}

// Does its work once, from awake() or from the first ensure(), so clips can be played or set up
// before awake().
void Animation::bind() {
  if (bound_) return;
  bound_ = true;
  mixer_.setRoot(gameObject());
}

void Animation::addClip(std::shared_ptr<const Clip> clip) {
  if (clip) extra_[clip->name] = std::move(clip);
}

void Animation::setClipSet(std::shared_ptr<const ClipSet> set) {
  // The name is taken before the move below empties the pointer, and it keeps the written field in
  // step with the set in use.
  clips.name = set ? set->name : std::string();
  clips.set = std::move(set);
}

bool Animation::hasClip(const std::string& name) const {
  return extra_.count(name) || (clips.set && clips.set->find(name));
}

// Finds the clip's state or creates it on first use. A state already in the mixer wins, then clips
// added in code, which hide clips of the same name in the set.
ClipState* Animation::ensure(const std::string& name) {
  bind();
  if (ClipState* s = mixer_.find(name)) return s;
  std::shared_ptr<const Clip> clip;
  if (auto it = extra_.find(name); it != extra_.end()) clip = it->second;
  if (!clip && clips.set) clip = clips.set->share(name);
  if (!clip) return nullptr;
  return &mixer_.state(name, std::move(clip));
}

ClipState* Animation::state(const std::string& name) {
  return ensure(name);
}
// Creates nothing, unlike the non-const overload: a known clip that has no state yet gives nullptr
// here.
const ClipState* Animation::state(const std::string& name) const {
  return mixer_.find(name);
}

bool Animation::play(const std::string& name) {
  ClipState* s = ensure(name);
  if (!s) return false;
  // Only states on the same layer are cut off; clips on other layers keep playing.
  for (auto& other : mixer_.states()) {
    if (other.get() != s && other->layer == s->layer) {
      other->enabled = false;
      other->weight = 0.0f;
      other->fadeRate = 0.0f;
    }
  }
  if (!s->enabled) s->time = 0.0f;
  s->enabled = true;
  s->weight = 1.0f;
  s->fadeTarget = 1.0f;
  s->fadeRate = 0.0f;
  s->stopWhenFaded = false;
  return true;
}

bool Animation::crossFade(const std::string& name, float seconds) {
  // Besides cutting at once, this keeps zero out of the division below.
  if (seconds <= 0.0f) return play(name);
  ClipState* s = ensure(name);
  if (!s) return false;
  // Weight per second: a fade of 0.5 s gives 2, so a clip at weight 0.6 is gone after 0.3 s.
  const float rate = 1.0f / seconds;
  for (auto& other : mixer_.states()) {
    if (other.get() == s || other->layer != s->layer || !other->enabled) continue;
    other->fadeTarget = 0.0f;
    other->fadeRate = rate;
    other->stopWhenFaded = true;
  }
  // Only a stopped clip starts from nothing. One that is still fading out keeps its time and
  // weight and rises again from there, without a jump in the pose.
  if (!s->enabled) {
    s->time = 0.0f;
    s->weight = 0.0f;
  }
  s->enabled = true;
  s->fadeTarget = 1.0f;
  s->fadeRate = s->weight < 1.0f ? rate : 0.0f;
  s->stopWhenFaded = false;
  return true;
}

// Unknown names are refused before queueing, as the result of play() is ignored when the queue is
// worked off. Any playing clip, on whichever layer, makes the new one wait.
bool Animation::playQueued(const std::string& name) {
  if (!hasClip(name)) return false;
  if (!isPlaying()) return play(name);
  queue_.push_back(name);
  return true;
}

void Animation::stop() {
  for (auto& s : mixer_.states()) {
    s->enabled = false;
    s->weight = 0.0f;
    s->fadeRate = 0.0f;
    s->time = 0.0f;
  }
  // Left in place, a waiting clip would start in the next animate(), because nothing would be
  // current any more.
  queue_.clear();
}

// The queue is kept: if nothing else plays, the next animate() starts the first waiting clip.
void Animation::stop(const std::string& name) {
  if (ClipState* s = mixer_.find(name)) {
    s->enabled = false;
    s->weight = 0.0f;
    s->fadeRate = 0.0f;
    s->time = 0.0f;
  }
}

bool Animation::isPlaying(const std::string& name) const {
  const ClipState* s = mixer_.find(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  for (const auto& s : mixer_.states())
    if (s->enabled) return true;
  return false;
}

void Animation::rewind(const std::string& name) {
  if (ClipState* s = mixer_.find(name)) s->time = 0.0f;
}

float Animation::time(const std::string& name) const {
  const ClipState* s = mixer_.find(name);
  return s ? s->time : 0.0f;
}

// Creates the state if needed, so it works before the first play; but play() rewinds a stopped
// clip, so a start time has to be set after it.
void Animation::setTime(const std::string& name, float seconds) {
  if (ClipState* s = ensure(name)) s->time = seconds;
}

float Animation::normalizedTime(const std::string& name) const {
  const ClipState* s = mixer_.find(name);
  return s ? s->normalizedTime() : 0.0f;
}

void Animation::setSpeed(const std::string& name, float speed) {
  if (ClipState* s = ensure(name)) s->speed = speed;
}

void Animation::setBlendMode(const std::string& name, BlendMode mode) {
  if (ClipState* s = ensure(name)) s->blend = mode;
}

void Animation::setLayer(const std::string& name, int layer) {
  if (ClipState* s = ensure(name)) s->layer = layer;
}

// Layer decides first, then fade target, then weight. In a cross-fade on one layer, a clip at
// weight 0.1 heading for 1 beats one at 0.9 heading for 0, so the incoming clip is current from
// the start.
std::string Animation::currentClip() const {
  const ClipState* best = nullptr;
  for (const auto& s : mixer_.states()) {
    if (!s->enabled) continue;
    if (!best || s->layer > best->layer ||
        (s->layer == best->layer && s->fadeTarget > best->fadeTarget) ||
        (s->layer == best->layer && s->fadeTarget == best->fadeTarget && s->weight > best->weight))
      best = s.get();
  }
  return best ? best->name : std::string();
}

void Animation::animate(float dt) {
  // The clip that counts as current is the one before this step: the queue waits for it.
  const std::string current = queue_.empty() ? std::string() : currentClip();
  mixer_.advance(dt);
  if (!queue_.empty()) {
    const ClipState* s = current.empty() ? nullptr : mixer_.find(current);
    // The queue moves on when the current clip is gone, stopped or at its end, by one entry per
    // step.
    if (!s || !s->enabled || s->passedEndThisFrame || s->endedThisFrame) {
      std::string next = std::move(queue_.front());
      queue_.pop_front();
      play(next);
    }
  }
  // Applied last, so a clip taken from the queue in this step already shapes this frame's pose.
  mixer_.apply();
}

QUILL_COMPONENT(Animation);

}  // namespace engine
