// One building placed in the free placement mode, as the manager lists it.
#pragma once

#include <string>

#include "engine/object_ref.h"

namespace village {

struct BuildingList {
  engine::ObjectRef buildingGameObject;  ///< the placed copy
  std::string buildingName;              ///< its name when placed

  /// A new record with the same two fields.
  BuildingList Constructor() const { return BuildingList{buildingGameObject, buildingName}; }
};

}  // namespace village
