// Loading a scene from a button.
#include "village/manager/scene_link.h"

#include "engine/engine.h"

namespace village {

QUILL_COMPONENT(SceneLink);

void SceneLink::Load(const std::string& scene) {
  engine().loadScene(scene);
}

}  // namespace village
