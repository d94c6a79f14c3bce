// The prefab a networked object is made from on the other peers of a co-op game.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Names the object's own prefab ("heroes/swordsman"), so that a copy placed from scene data
/// (a hero template) can be made on every peer from the same file.
class NetworkPrefab : public engine::Component {
 public:
  std::string Prefab;

  static void reflect(engine::Reflect<NetworkPrefab>& r) {
    r.field("Prefab", &NetworkPrefab::Prefab);
  }
};

}  // namespace adventure
