// A button's way into another part of the game: loads the scene named in the call (the
// village's way into the hero adventure's main menu).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

/// Loads a scene by name when a bound call asks.
class SceneLink : public engine::Component {
 public:
  /// Loads `scene` at the end of the frame (a name the build lacks is logged, nothing else).
  void Load(const std::string& scene);

  static void reflect(engine::Reflect<SceneLink>& r) { r.method("Load", &SceneLink::Load); }
};

}  // namespace village
