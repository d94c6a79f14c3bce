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
#include "village/producers/producer.h"

namespace village {

QUILL_COMPONENT(RisingLabel);
QUILL_COMPONENT(BuildingFeedback);

float RisingLabel::alphaAt(float age, float lifetime) {
  if (lifetime <= 0.0f || age >= lifetime) return 0.0f;
  // Full for the first half, then fading, so the number can be read before it goes.
  const float t = age / lifetime;
  return t < 0.5f ? 1.0f : std::clamp(2.0f * (1.0f - t), 0.0f, 1.0f);
}

void RisingLabel::update() {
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
  goldKey_ = prefs_->key(state::SaveKeys::moeda);
  elixirKey_ = prefs_->key(state::SaveKeys::elixir);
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

  // A collection runs while the producer's `pode` is 1, paying a step a frame into its
  // currency; the "+N" is what the currency gained over it.
  int paying = -1;
  platform::PrefKey currency;
  if (const auto* gold = gameObject().getComponent<goldmine>()) {
    paying = gold->pode;
    currency = goldKey_;
  } else if (const auto* elixir = gameObject().getComponent<elixirmine>()) {
    paying = elixir->pode;
    currency = elixirKey_;
  }
  if (paying < 0) return;
  if (paying == 1 && !collecting_) {
    // The producer ran before this component and has paid the first step already this
    // frame: the collection is counted from the currency as the last frame left it.
    collecting_ = true;
    currencyAtStart_ = currencyLastFrame_;
    spawn(collectFx);
  } else if (paying != 1 && collecting_) {
    collecting_ = false;
    const int paid = prefs_->getInt(currency) - currencyAtStart_;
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
  if (!collecting_) currencyLastFrame_ = prefs_->getInt(currency);
}

}  // namespace village
