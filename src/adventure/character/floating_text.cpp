// The floating text's life, fade and place on the screen.
#include "adventure/character/floating_text.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/ui.h"

namespace adventure {

// Ages a text from its start time, fades it and has the scene remove it after LifeTime. update
// computes the opacity first, then either moves and fades a TextMesh label in the world or
// refreshes the screen position. onGui draws only when there is no such label, using the alpha and
// Position that update left behind.
QUILL_COMPONENT(FloatingText);

void FloatingText::reflect(engine::Reflect<FloatingText>& r) {
  r.field("CustomSkin", &FloatingText::CustomSkin)
      .field("Text", &FloatingText::Text)
      .field("LifeTime", &FloatingText::LifeTime)
      .field("FadeEnd", &FloatingText::FadeEnd)
      .field("TextColor", &FloatingText::TextColor)
      .field("Position3D", &FloatingText::Position3D)
      .field("Position", &FloatingText::Position)
      .field("FontSize", &FloatingText::FontSize)
      .field("alpha", &FloatingText::alpha)
      .field("timeTemp", &FloatingText::timeTemp)
      .field("RiseSpeed", &FloatingText::RiseSpeed);
}

// For a life of 3 s, FadeEnd gives 1 until age 2 and 0.5 at age 2.5; without it, opacity is
// already 0.5 at age 1.5. The early return avoids dividing by a zero life.
float FloatingText::opacityAt(float age, float life, bool fadeEnd) {
  if (life <= 0.0f) return 0.0f;
  // With FadeEnd only the last second fades (all of a life shorter than a second).
  const float fading = fadeEnd ? std::min(1.0f, life) : life;
  return std::clamp((life - age) / fading, 0.0f, 1.0f);
}

void FloatingText::start() {
  timeTemp = engine().time().time;
  // The label's own opacity is kept because update overwrites it; scaling the current value each
  // frame would compound the fade.
  if (auto* label = gameObject().getComponentInChildren<engine::TextMesh>())
    startAlpha_ = label->color.a;
  scene().destroy(gameObject(), LifeTime);
}

void FloatingText::update() {
  const float dt = engine().time().deltaTime;
  alpha = opacityAt(engine().time().time - timeTemp, LifeTime, FadeEnd);
  if (auto* label = gameObject().getComponentInChildren<engine::TextMesh>()) {
    // In the world: the label rises over the character and fades.
    engine::Transform& t = transform();
    t.setLocalPosition(t.localPosition() + glm::vec3(0, RiseSpeed * dt, 0));
    label->text = Text;
    label->color.a = startAlpha_ * alpha;
    return;
  }
  if (Position3D) {
    if (const engine::Camera* camera = engine::Camera::main(scene())) {
      const glm::vec3 p = camera->worldToScreenPoint(transform().position());
      // Flips y to count from the top: on a screen 1080 high, 800 becomes 280.
      Position = {p.x, static_cast<float>(engine().screenHeight()) - p.y};
    }
  }
}

void FloatingText::onGui(engine::Gui& gui) {
  if (gameObject().getComponentInChildren<engine::TextMesh>()) return;  // shown in the world
  if (!CustomSkin.empty()) gui.setSkin(CustomSkin);
  // Fades a copy, so TextColor keeps its full opacity for the next frame.
  engine::Color c = TextColor;
  c.a *= alpha;
  gui.setColor(c);
  gui.setLabelStyle(FontSize, true);
  // Allows one FontSize of width per byte of text, at least 200 pixels: 10 bytes at size 22 give
  // 220.
  const float w = std::max(200.0f, FontSize * static_cast<float>(Text.size()));
  const float h = FontSize * 1.5f;
  gui.label({Position.x - w / 2, Position.y - h / 2, w, h}, Text);
  gui.setLabelStyle(16.0f, false);
  gui.setColor({1, 1, 1, 1});
}

}  // namespace adventure
