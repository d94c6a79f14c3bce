// The build menu.
#include "village/placement/gui_script.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "village/placement/build_manager.h"

namespace village {

// Button presses drive the menu state buildopen and pass template choices to the build manager.
// start looks up the manager and the two template buttons; presses then go through
// ActiveteBuilding, which selects a template before it switches the building mode on. update polls
// that mode and turns the template buttons white again once it is off while the menu is open.
QUILL_COMPONENT(GUIScript);

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kMenuOpen{1.0f, 0.0f, 1.0f, 1.0f};                      // (255, 0, 255)
const engine::Color kPicked{155.0f / 255.0f, 120.0f / 255.0f, 1.0f, 1.0f};  // (155, 120, 255)

/// A button shows its tint through its image when it has one, else through its own colour.
void tint(engine::GameObject* o, const engine::Color& c) {
  if (!o) return;
  if (auto* image = o->getComponent<engine::UiImage>()) image->color = c;
  if (auto* b = o->getComponent<engine::UiButton>()) b->color = c;
}

}  // namespace

void GUIScript::start() {
  // A bm already set from scene data is kept when the lookup finds no manager.
  if (BuildManager* m = BuildManager::inScene(scene())) bm = m;
  if (engine::GameObject* canvas = scene().find("Canvas")) {
    cube = canvas->findChild("CubeButton");
    cylinder = canvas->findChild("CylinderButton");
  }
}

engine::GameObject* GUIScript::button(const std::string& name) const {
  if (name == "CubeButton") return cube.get();
  if (name == "CylinderButton") return cylinder.get();
  // The canvas is searched first; the whole scene is the fallback when it has no child of that
  // name.
  engine::GameObject* canvas = scene().find("Canvas");
  engine::GameObject* inCanvas = canvas ? canvas->findChild(name) : nullptr;
  return inCanvas ? inCanvas : scene().find(name);
}

void GUIScript::ActiveteBuilding(const std::string& pressedBtn) {
  if (pressedBtn == "BuildButton") {
    buildopen = !buildopen;
    if (cube) cube->setActive(buildopen);
    if (cylinder) cylinder->setActive(buildopen);
    tint(button(pressedBtn), buildopen ? kMenuOpen : kWhite);
    return;
  }
  // Opening and closing the menu needs no manager, so this check comes after that branch.
  if (!bm) return;
  if (pressedBtn == "CubeButton") {
    bm->SelectBuilding(0);
  } else if (pressedBtn == "CylinderButton") {
    bm->SelectBuilding(1);
  } else {
    return;
  }
  tint(button(pressedBtn), kPicked);
  bm->ActivateBuildingmode();
}

void GUIScript::update() {
  if (buildopen && bm && !bm->isBuildingEnabled()) {
    tint(cube.get(), kWhite);
    tint(cylinder.get(), kWhite);
  }
}

}  // namespace village
