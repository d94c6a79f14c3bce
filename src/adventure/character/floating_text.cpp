// The rising, fading damage number.
#include "adventure/character/floating_text.h"

#include "engine/engine.h"
#include "engine/ui.h"

namespace adventure {

QUILL_COMPONENT(FloatingText);

void FloatingText::reflect(engine::Reflect<FloatingText>& r) {
  r.field("Text", &FloatingText::Text)
      .field("RiseSpeed", &FloatingText::RiseSpeed)
      .field("LifeTime", &FloatingText::LifeTime);
}

void FloatingText::start() {
  // The label may sit on a child, raised above the character's head.
  if (auto* label = gameObject().getComponentInChildren<engine::TextMesh>()) startAlpha_ = label->color.a;
  scene().destroy(gameObject(), LifeTime);
}

void FloatingText::update() {
  const float dt = engine().time().deltaTime;
  age_ += dt;
  engine::Transform& t = transform();
  t.setLocalPosition(t.localPosition() + glm::vec3(0, RiseSpeed * dt, 0));
  if (auto* label = gameObject().getComponentInChildren<engine::TextMesh>()) {
    label->text = Text;
    const float left = LifeTime > 0 ? 1.0f - age_ / LifeTime : 0.0f;
    label->color.a = startAlpha_ * (left < 0 ? 0.0f : left);
  }
}

}  // namespace adventure
