// Doors: the hero's arrival in the zone, the enter button and the level change.
#include "adventure/game/teleporter.h"

#include <glm/gtx/norm.hpp>

#include "adventure/controllers/markers.h"
#include "adventure/game/multiplayer_manager.h"
#include "adventure/hud/black_fade.h"
#include "engine/camera.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"

namespace adventure {

QUILL_COMPONENT(Teleporter);
QUILL_COMPONENT(TeleporterHitEnter);

namespace {
constexpr float kLeaveDistance = 3.0f;
}

void Teleporter::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = other.gameObject();
  if (!body.getComponent<PlayerManager>()) return;
  entering = true;
  player = &body;
}

void Teleporter::update() {
  if (!entering) return;
  // The zone is left once the hero is more than 3 units away (or gone); checked every frame
  // so that a headless game, which has no screen pass, leaves the door the same way.
  engine::GameObject* hero = player.get();
  if (!hero ||
      glm::distance(hero->transform().position(), transform().position()) > kLeaveDistance) {
    entering = false;
    return;
  }
  if (entersByItself()) Enter();
}

void Teleporter::onGui(engine::Gui& gui) {
  if (!entering || !ShowGUI || entersByItself() || !player) return;
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  const glm::vec3 p = cam->worldToScreenPoint(transform().position() + glm::vec3(0, 2, 0));
  if (p.z <= 0) return;  // behind the camera
  gui.setSkin(skin);
  // Screen points count from the bottom; the GUI pass from the top.
  const engine::GuiRect r{p.x - 75.0f, gui.screenHeight() - p.y - 15.0f, 150.0f, 30.0f};
  if (gui.button(r, "Enter - " + DoorName)) Enter();
}

void Teleporter::Enter() {
  if (!player || SceneNameToGo.empty() || !scene().findFirst<PlayerManager>()) return;
  auto* mp = scene().findFirst<MultiplayerManager>();
  if (!mp) {
    if (!warned_) engine::log("door " + DoorName + ": no MultiplayerManager to change the level");
    warned_ = true;
    return;
  }
  entering = false;  // one level change per entry, also for doors that enter by themselves
  // The fade goes along with the game into the next level and lifts there from black.
  if (BlackFade* fade = BlackFade::of(scene())) fade->Fade(1.0f, 0.0f);
  mp->StartLoadLevel(SceneNameToGo, DoorID);
}

}  // namespace adventure
