// The free placement mode: a translucent preview of a building template follows the pointer
// over the terrain, green where the ground is flat and free, red elsewhere; a press on green
// ground places a copy and ends the mode.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/physics/physics_world.h"
#include "village/placement/building_list.h"

namespace village {

class BuildingCollision;

class BuildManager : public engine::Component {
 public:
  int SelectedBuilding = 0;                 ///< index into Building
  int LastSelectedBuilding = 0;             ///< the template the preview was made from
  std::vector<engine::ObjectRef> Building;  ///< the templates
  std::vector<BuildingList> buildings;      ///< what was placed so far
  std::string TerrainCollisionTag;          ///< tag of the ground a building may stand on
  bool ghostOn = false;                     ///< a preview exists
  engine::ObjectRef ghost;                  ///< the preview
  engine::Ref<BuildingCollision> ghostCollision;
  bool isFlat = false;        ///< result of the last flatness test
  float maxSlopeHigh = 5.0f;  ///< how far below the preview's base the ground may lie

  bool isBuildingEnabled() const { return buildingEnabled_; }
  void setBuildingEnabled(bool on) { buildingEnabled_ = on; }

  void start() override;
  void update() override;

  void ActivateBuildingmode() { buildingEnabled_ = true; }
  void DeactivateBuildingmode() { buildingEnabled_ = false; }
  /// Picks the template to preview; an index outside the templates is ignored.
  void SelectBuilding(int id);
  /// Casts five rays down from the preview's corners and centre: the ground is flat when
  /// every one meets terrain no further than maxSlopeHigh below the preview's base.
  bool GroundFlat();
  bool HitDistanceSmallerEqual(const engine::RaycastHit& hit, float val) const;

  static void reflect(engine::Reflect<BuildManager>& r);

  /// The scene's manager: the one on the object named "BuildManager", or nullptr.
  static BuildManager* inScene(const engine::Scene& scene);

 private:
  engine::GameObject* selectedTemplate() const;
  /// Height of the template's collider: the preview stands on the ground by half of it.
  float templateHeight() const;
  void removeGhost();
  /// The nearest of `hits` on terrain (tagged TerrainCollisionTag), or nullptr.
  const engine::RaycastHit* firstTerrainHit(const std::vector<engine::RaycastHit>& hits) const;
  /// Makes, moves, tints or places the preview at the terrain under the pointer.
  void onTerrain(const engine::RaycastHit& hit, bool pressedNow);
  void tintGhost();
  bool buildingEnabled_ = false;
};

}  // namespace village
