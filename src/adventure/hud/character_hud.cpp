// Overhead bars: placed by the main camera's projection in the GUI pass.
#include "adventure/hud/character_hud.h"

#include <glm/geometric.hpp>

#include "engine/camera.h"
#include "engine/gui.h"

namespace adventure {

QUILL_COMPONENT(CharacterHUD);

namespace {
const engine::Color kBackground{0.0f, 0.0f, 0.0f, 0.8f};
const engine::Color kHp{0.3f, 1.0f, 0.1f, 1.0f};
const engine::Color kSp{0.0f, 0.5f, 0.9f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void bar(engine::Gui& gui, float y, const std::string& bg, const std::string& fill,
         engine::Color color, int value, int max) {
  gui.setColor(kBackground);
  gui.drawTexture({0.0f, y, 84.0f, 9.0f}, bg);
  if (max > 0 && value > 0) {
    gui.setColor(color);
    gui.drawTexture({2.0f, y + 2.0f, 80.0f / static_cast<float>(max) * value, 5.0f}, fill);
  }
}
}  // namespace

void CharacterHUD::awake() {
  if (!character) character = gameObject().getComponent<CharacterStatus>();
}

void CharacterHUD::onGui(engine::Gui& gui) {
  const CharacterStatus* s = character.get();
  const engine::Camera* camera = engine::Camera::main(scene());
  if (!s || !camera) return;
  if (!AlwayShow && s->HP >= s->HPmax) return;
  const glm::vec3 at = transform().position();
  const glm::vec3 eye = camera->transform().position();
  if (glm::distance(at, eye) > Distance) return;
  // In front of the camera: the way from the character to the camera points against the view.
  const glm::vec3 toCamera = eye - at;
  if (glm::length(toCamera) <= 0.0f ||
      glm::dot(camera->transform().forward(), glm::normalize(toCamera)) >= 0.6f)
    return;
  const glm::vec3 p = camera->worldToScreenPoint(at);
  if (p.z <= 0.0f) return;
  gui.setSkin(Skin);
  // 20 pixels below the character's screen position (GUI y grows downwards).
  // Part of the world's picture: the screen's windows cover it.
  gui.beginLayer(engine::GuiBand::World);
  gui.beginGroup({p.x - 42.0f, gui.screenHeight() - p.y + 20.0f, 84.0f, 28.0f});
  bar(gui, 0.0f, Bar_bg, Bar_hp, kHp, s->HP, s->HPmax);
  if (s->SPmax > 0) bar(gui, 10.0f, Bar_bg, Bar_sp, kSp, s->SP, s->SPmax);
  gui.endGroup();
  gui.endLayer();
  gui.setColor(kWhite);
}

}  // namespace adventure
