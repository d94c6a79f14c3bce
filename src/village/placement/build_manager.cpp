// The free placement mode: preview, flatness test, collision tint and placement.
#include "village/placement/build_manager.h"

#include <array>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/shape.h"
#include "village/camera/pointer.h"
#include "village/placement/building_collision.h"
#include "village/placement/ray_pick.h"

namespace village {

// Runs the placement mode frame by frame: while it is on, update() casts a ray through the pointer
// and hands the first terrain hit to onTerrain(), which creates, moves, tints or drops the
// preview, or places a building. The selection, the preview and isFlat carry over between frames,
// so a press is judged by a flatness result stored before that frame's own test. Placing ends the
// mode, and it must be switched on again for the next building.
QUILL_COMPONENT(BuildManager);

namespace {

const engine::Color kFreeTint{0.0f, 1.0f, 0.0f, 0.6f};
const engine::Color kBlockedTint{1.0f, 0.0f, 0.0f, 0.6f};

/// The engine names a copy after its template; a "(Clone)" in the name is replaced all the
/// same, for templates that carry one.
std::string renamed(const std::string& name, const std::string& suffix) {
  // With the suffix "(Ghost)", both "Hut" and "Hut(Clone)" become "Hut(Ghost)"; an empty suffix
  // just strips the marker.
  static const std::string clone = "(Clone)";
  if (auto at = name.find(clone); at != std::string::npos) {
    return name.substr(0, at) + suffix + name.substr(at + clone.size());
  }
  return name + suffix;
}

// Recurses through the children because the layer is set per object, and a child would otherwise
// keep the template's layer.
void putOnIgnoreRaycastLayer(engine::GameObject& o) {
  o.layer = engine::kIgnoreRaycastLayer;
  for (engine::GameObject* child : o.children()) putOnIgnoreRaycastLayer(*child);
}

}  // namespace

void BuildManager::reflect(engine::Reflect<BuildManager>& r) {
  r.field("SelectedBuilding", &BuildManager::SelectedBuilding)
      .field("LastSelectedBuilding", &BuildManager::LastSelectedBuilding)
      .field("Building", &BuildManager::Building)
      .field("TerrainCollisionTag", &BuildManager::TerrainCollisionTag)
      .field("ghostOn", &BuildManager::ghostOn)
      .field("ghost", &BuildManager::ghost)
      .field("isFlat", &BuildManager::isFlat)
      .field("maxSlopeHigh", &BuildManager::maxSlopeHigh)
      .method("ActivateBuildingmode", &BuildManager::ActivateBuildingmode)
      .method("DeactivateBuildingmode", &BuildManager::DeactivateBuildingmode)
      .method("SelectBuilding", &BuildManager::SelectBuilding);
}

BuildManager* BuildManager::inScene(const engine::Scene& scene) {
  engine::GameObject* o = scene.find("BuildManager");
  return o ? o->getComponent<BuildManager>() : nullptr;
}

void BuildManager::start() {
  LastSelectedBuilding = SelectedBuilding;
  buildingEnabled_ = false;
}

// Leaves the two indices different when the choice changes, which is how onTerrain() knows that an
// existing preview is out of date.
void BuildManager::SelectBuilding(int id) {
  if (id < 0 || id >= static_cast<int>(Building.size())) return;
  LastSelectedBuilding = SelectedBuilding;
  SelectedBuilding = id;
}

engine::GameObject* BuildManager::selectedTemplate() const {
  if (SelectedBuilding < 0 || SelectedBuilding >= static_cast<int>(Building.size())) {
    return nullptr;
  }
  return Building[SelectedBuilding].get();
}

float BuildManager::templateHeight() const {
  const engine::GameObject* t = selectedTemplate();
  return t ? t->transform().lossyScale().y : 0.0f;
}

// Destroys through the reference before clearing it. With no preview it only resets the fields, so
// it can be called at any time.
void BuildManager::removeGhost() {
  if (ghost) scene().destroy(*ghost);
  ghost = engine::ObjectRef();
  ghostCollision = engine::Ref<BuildingCollision>();
  ghostOn = false;
}

void BuildManager::update() {
  // Switching the mode off only clears a flag; the preview itself is removed here, on the next
  // update.
  if (!buildingEnabled_) {
    if (ghost) removeGhost();
    ghostOn = false;
    return;
  }
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  const PointerState pointer = readPointer(engine().input());
  const std::vector<engine::RaycastHit> hits =
      allHits(*this, cam->screenPointToRay(pointer.position));
  // The nearest terrain under the pointer is where the building would stand; terrain further
  // along the ray lies hidden beneath it.
  if (const engine::RaycastHit* hit = firstTerrainHit(hits)) onTerrain(*hit, pointer.pressedNow);
}

// Returns the first match, so it relies on the hits being ordered nearest first. The result points
// into `hits`, which the caller must keep alive while using it.
const engine::RaycastHit* BuildManager::firstTerrainHit(
    const std::vector<engine::RaycastHit>& hits) const {
  for (const engine::RaycastHit& hit : hits) {
    if (hitTag(hit) == TerrainCollisionTag) return &hit;
  }
  return nullptr;
}

void BuildManager::onTerrain(const engine::RaycastHit& hit, bool pressedNow) {
  // The outdated preview is dropped and the frame ends here, so a press in this frame places
  // nothing; a later terrain hit builds the new preview.
  if (SelectedBuilding != LastSelectedBuilding && ghost) {
    removeGhost();
    LastSelectedBuilding = SelectedBuilding;
    return;
  }
  engine::GameObject* templ = selectedTemplate();
  if (!templ) return;
  const float h = templateHeight();
  // Raises the centre by half the height so that the base rests on the ground: height 4 on ground
  // at y 1 gives y 3.
  const glm::vec3 standing(hit.point.x, hit.point.y + h / 2.0f, hit.point.z);

  if (!ghost) {
    engine::GameObject* copy = scene().instantiate(*templ, hit.point);
    if (!copy) return;
    copy->setName(renamed(templ->name(), "(Ghost)"));
    copy->setActive(true);
    putOnIgnoreRaycastLayer(*copy);
    ghost = copy;
    ghostCollision = &copy->addComponent<BuildingCollision>();
    ghostOn = true;
  }

  const bool colliding = ghostCollision && ghostCollision->Collided();
  if (pressedNow && !colliding && isFlat) {
    // From here the preview is gone, so this branch must return before the code below dereferences
    // `ghost`. The mode ends even if no copy could be made.
    removeGhost();
    engine::GameObject* placed = scene().instantiate(*templ, standing);
    if (placed) {
      placed->setName(renamed(templ->name(), ""));
      placed->setActive(true);
      placed->addComponent<BuildingCollision>();
      buildings.push_back(BuildingList{placed, placed->name()});
    }
    ghostOn = false;
    buildingEnabled_ = false;
    return;
  }

  // The order matters: GroundFlat() measures from the preview's new position, and tintGhost()
  // reads the isFlat it returns.
  ghost->transform().setPosition(standing);
  isFlat = GroundFlat();
  tintGhost();
}

void BuildManager::tintGhost() {
  const bool colliding = ghostCollision && ghostCollision->Collided();
  const engine::Color tint = isFlat && !colliding ? kFreeTint : kBlockedTint;
  for (engine::Shape* shape : ghost->getComponentsInChildren<engine::Shape>(true)) {
    shape->color = tint;
  }
}

bool BuildManager::GroundFlat() {
  if (!ghost) return false;
  const engine::Transform& t = ghost->transform();
  const glm::vec3 scale = t.lossyScale();
  glm::vec3 centre = t.position();
  if (const auto* collider = ghost->getComponent<engine::Collider>()) {
    // The collider's centre is in local space, so it is converted to world space to match the
    // rays.
    centre = t.transformPoint(collider->center);
  }
  const glm::vec3 top = centre + glm::vec3(0.0f, scale.y / 2.0f, 0.0f);
  // Corner offsets run along the world axes: a scale of (4, 2, 6) puts them 2 and 3 units from the
  // centre.
  const float hx = scale.x / 2.0f, hz = scale.z / 2.0f;
  const std::array<glm::vec3, 5> starts{top + glm::vec3(hx, 0, hz), top + glm::vec3(-hx, 0, hz),
                                        top + glm::vec3(hx, 0, -hz), top + glm::vec3(-hx, 0, -hz),
                                        top};
  bool flat = true;
  for (const glm::vec3& start : starts) {
    const engine::Ray down{start, glm::vec3(0.0f, -1.0f, 0.0f)};
    const std::vector<engine::RaycastHit> hits = allHits(*this, down);
    const engine::RaycastHit* terrain = firstTerrainHit(hits);
    // One ray without terrain settles the answer, such as a corner hanging over the map's edge.
    if (!terrain) return false;
    if (!HitDistanceSmallerEqual(*terrain, maxSlopeHigh)) flat = false;
  }
  return flat;
}

bool BuildManager::HitDistanceSmallerEqual(const engine::RaycastHit& hit, float val) const {
  const float height = ghost ? ghost->transform().lossyScale().y : 0.0f;
  // Rays start at the preview's top, so subtracting its height leaves the drop below its base.
  // With height 4 and a limit of 5, a distance of 7 passes (3) and 10 fails (6).
  return val >= hit.distance - height;
}

}  // namespace village
