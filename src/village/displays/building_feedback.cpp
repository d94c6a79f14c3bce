// Collection and completion feedback: floating "+N" labels and effect bursts.
#include "village/displays/building_feedback.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "state/save_keys.h"
#include "village/common/producer_view.h"

namespace village {

QUILL_COMPONENT(FloatingText);
QUILL_COMPONENT(BuildingFeedback);

float FloatingText::alphaAt(float age, float lifetime) {
  if (lifetime <= 0.0f || age >= lifetime) return 0.0f;
  // Full for the first half, then fading, so the number can be read before it goes.
  const float t = age / lifetime;
  return t < 0.5f ? 1.0f : std::clamp(2.0f * (1.0f - t), 0.0f, 1.0f);
}

void FloatingText::update() {
  const float dt = engine().time().deltaTime;
  age += dt;
  glm::vec3 p = transform().localPosition();
  p.y += rise * dt;
  transform().setLocalPosition(p);
  if (auto* label = gameObject().getComponent<engine::TextMesh>()) {
    if (startAlpha_ < 0.0f) startAlpha_ = label->color.a;
    label->color.a = startAlpha_ * alphaAt(age, lifetime);
  }
  if (age >= lifetime) scene().destroy(gameObject());
}

void BuildingFeedback::start() {
  prefs_ = &service<platform::PrefsStore>();
  buildKey_ = state::SaveKeys::build.intern(*prefs_, tipo);
  lastBuild_ = prefs_->getInt(buildKey_);
}

void BuildingFeedback::spawn(const std::string& prefab) const {
  if (prefab.empty()) return;
  glm::vec3 at = transform().position();
  at.y += height;
  scene().instantiate(prefab, at);
}

void BuildingFeedback::update() {
  const int build = prefs_->getInt(buildKey_);
  // Only the step from building to done bursts: a save loaded as done shows nothing.
  if (lastBuild_ == 1 && build == 2) spawn(completeFx);
  lastBuild_ = build;

  const ProducerView* producer = nullptr;
  for (const auto& c : gameObject().components()) {
    if (const auto* p = dynamic_cast<const ProducerView*>(c.get())) producer = p;
  }
  if (!producer) return;
  const float held = producer->heldAmount();
  if (!seenHeld_) {
    // The first frame only learns what the producer holds: a load is no collection.
    seenHeld_ = true;
    lastHeld_ = held;
    return;
  }
  // A collection pays out a step a frame: the held amount falls frame after frame; it only
  // rises while producing. The "+N" shows once it stops falling, when a whole unit was paid.
  if (held < lastHeld_ - 0.01f) {
    if (collecting_ <= 0.0f) spawn(collectFx);
    collecting_ += lastHeld_ - held;
  } else if (collecting_ > 0.0f) {
    const int paid = static_cast<int>(std::lround(collecting_));
    collecting_ = 0.0f;
    if (paid >= 1) {
      lastCollected = paid;
      glm::vec3 at = transform().position();
      at.y += height;
      if (engine::GameObject* o = scene().instantiate(floatingText, at)) {
        if (auto* label = o->getComponent<engine::TextMesh>()) {
          label->text = "+" + std::to_string(paid);
        }
      }
    }
  }
  lastHeld_ = held;
}

}  // namespace village
