// The minimap's camera rig: spawns the map camera and keeps it over the hero.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// Spawns the map camera from `MiniMapCamera` once and every frame puts it at the hero's
/// position (its own offset comes from the template), turned to the game camera's yaw unless
/// `LockRotation`.
class MiniMaper : public engine::Component {
 public:
  std::string MiniMapCamera;            ///< template of the map camera (a prefab)
  engine::ObjectRef GameCamera;         ///< the game camera (the main one when unset)
  engine::ObjectRef minimaper;          ///< the spawned map camera
  engine::ObjectRef Target;             ///< the followed hero
  bool lookingForPlayerManager = true;  ///< false: a PlayerInstance first
  bool LockRotation = true;             ///< the map stays north up

  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

  static void reflect(engine::Reflect<MiniMaper>& r);
};

}  // namespace adventure
