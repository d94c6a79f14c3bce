// The build menu of the free placement mode: the build button opens and closes it, the two
// template buttons pick a template and switch the placement mode on.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace village {

class BuildManager;

class GUIScript : public engine::Component {
 public:
  engine::Ref<BuildManager> bm;      ///< found by name at start
  engine::ObjectRef cube, cylinder;  ///< the two template buttons
  bool buildopen = false;            ///< the build menu is open

  void start() override;
  void update() override;

  /// Bound to the three build buttons with the pressed button's name: "BuildButton",
  /// "CubeButton" or "CylinderButton".
  void ActiveteBuilding(const std::string& pressedBtn);

  static void reflect(engine::Reflect<GUIScript>& r) {
    r.field("bm", &GUIScript::bm)
        .field("cube", &GUIScript::cube)
        .field("cylinder", &GUIScript::cylinder)
        .field("buildopen", &GUIScript::buildopen)
        .method("ActiveteBuilding", &GUIScript::ActiveteBuilding);
  }

 private:
  engine::GameObject* button(const std::string& name) const;
};

}  // namespace village
