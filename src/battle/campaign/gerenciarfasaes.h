// gerenciarfasaes: shows, when the campaign battle starts, the map of the level being fought
// ("level_goblin") out of the scene's list of level maps.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace battle {

class gerenciarfasaes : public engine::Component {
 public:
  std::vector<engine::ObjectRef> fase;  ///< the level maps, indexed by level

  void start() override;

  static void reflect(engine::Reflect<gerenciarfasaes>& r) {
    r.field("fase", &gerenciarfasaes::fase);
  }
};

}  // namespace battle
