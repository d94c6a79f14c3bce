// Who makes the objects that gameplay spawns while a level runs (waves, ambushes). Without the
// service every device spawns its own; a co-op game provides it so that the server alone
// spawns, and its copies reach every peer.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

class GameObject;

class Spawning {
 public:
  virtual ~Spawning() = default;
  /// False where another device spawns for everybody (a co-op client): spawn nothing here.
  virtual bool spawnsHere() const = 0;
  /// True while the copies are for everybody (a co-op game runs): spawn through spawn(); false
  /// when each device makes its own as usual.
  virtual bool shared() const = 0;
  /// Makes a copy of `prefab` for everybody; nullptr when it could not be made.
  virtual GameObject* spawn(const std::string& prefab, glm::vec3 position, glm::quat rotation) = 0;
};

}  // namespace engine
