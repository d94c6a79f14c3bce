// The minimap's camera rig.
#include "adventure/minimap/mini_maper.h"

#include "adventure/controllers/markers.h"
#include "engine/camera.h"
#include "engine/engine.h"

namespace adventure {

QUILL_COMPONENT(MiniMaper);

void MiniMaper::reflect(engine::Reflect<MiniMaper>& r) {
  r.field("MiniMapCamera", &MiniMaper::MiniMapCamera)
      .field("GameCamera", &MiniMaper::GameCamera)
      .field("minimaper", &MiniMaper::minimaper)
      .field("Target", &MiniMaper::Target)
      .field("lookingForPlayerManager", &MiniMaper::lookingForPlayerManager)
      .field("LockRotation", &MiniMaper::LockRotation);
}

void MiniMaper::start() {
  if (!GameCamera) {
    if (engine::Camera* main = engine::Camera::main(scene())) GameCamera = main->gameObject().ref();
  }
  if (!minimaper && !MiniMapCamera.empty()) {
    if (engine::GameObject* map = scene().instantiate(MiniMapCamera, transform().position())) {
      minimaper = map->ref();
    }
  }
}

void MiniMaper::lateUpdate() {
  // After the updates: the hero has moved this frame, and the map shows where it stands now.
  if (!Target) Target = findPlayerObject(scene(), !lookingForPlayerManager);
  if (!Target || !minimaper) return;
  engine::Transform& map = minimaper->transform();
  map.setPosition(Target->transform().position());
  if (!LockRotation && GameCamera) {
    map.setEulerAngles({0.0f, GameCamera->transform().eulerAngles().y, 0.0f});
  }
}

void MiniMaper::onDestroy() {
  // The map camera goes with its rig.
  if (minimaper) scene().destroy(*minimaper);
}

}  // namespace adventure
