// Ray casts of the village's touch code through the physics service: what a finger's ray
// hits first. Without a physics world nothing is hit.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/physics/physics_world.h"

namespace engine {
class Component;
}

namespace village {

/// The object of the first collider the ray hits at any distance (colliders on the layer
/// that ignores rays are not hit), or nullptr.
engine::GameObject* firstHit(const engine::Component& asker, const engine::Ray& ray);
/// Every hit along the ray, nearest first (none without a physics world).
std::vector<engine::RaycastHit> allHits(const engine::Component& asker, const engine::Ray& ray);
/// The tag of the object a hit belongs to.
const std::string& hitTag(const engine::RaycastHit& hit);

}  // namespace village
