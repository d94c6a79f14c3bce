// The screen fade: easing, the cover and finding the game's own fade.
#include "adventure/hud/black_fade.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(BlackFade);

void BlackFade::reflect(engine::Reflect<BlackFade>& r) {
  r.field("BG", &BlackFade::BG)
      .field("LoadingBG", &BlackFade::LoadingBG)
      .field("Alpha", &BlackFade::Alpha)
      .field("alphaTarget", &BlackFade::alphaTarget)
      .field("Delay", &BlackFade::Delay);
}

void BlackFade::start() {
  alphaTarget = Alpha;
}

void BlackFade::update() {
  // A linear step of Delay x frame time of the remaining way, clamped so a long frame lands on
  // the target instead of overshooting it. Real frame time: a pause page opened while the
  // screen comes up from black must not stay dimmed.
  const float t = std::clamp(Delay * engine().time().unscaledDeltaTime, 0.0f, 1.0f);
  Alpha += (alphaTarget - Alpha) * t;
}

void BlackFade::onGui(engine::Gui& gui) {
  if (Alpha <= 0.01f) return;
  gui.setColor({0.0f, 0.0f, 0.0f, std::min(Alpha, 1.0f)});
  gui.beginLayer(engine::GuiBand::Top);  // the whole screen, its windows too
  gui.drawTexture({0.0f, 0.0f, gui.screenWidth(), gui.screenHeight()}, BG);
  gui.endLayer();
  gui.setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void BlackFade::Fade(float start, float end, float delay) {
  Alpha = start;
  alphaTarget = end;
  Delay = delay;
}

BlackFade* BlackFade::of(engine::Scene& scene) {
  // A level started by name holds its own fade next to the one the game brought along, until
  // its game manager leaves: the one that goes along is the one that stays on screen.
  BlackFade* first = nullptr;
  for (BlackFade* f : scene.findAll<BlackFade>().toVector()) {
    if (f->gameObject().dontDestroyOnLoad()) return f;
    if (!first) first = f;
  }
  return first;
}

}  // namespace adventure
