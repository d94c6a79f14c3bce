// Reading clip sets (assets/anims/NAME.json) and animator controllers
// (assets/anims/controllers/NAME.json), checked and cached while in use.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip.h"

namespace engine {

class Assets;

/// Parses a clip set document ({"clips": {NAME: {...}}}). Throws FieldError naming the clip
/// and key at fault.
std::shared_ptr<const ClipSet> parseClipSet(const nlohmann::json& doc, const std::string& name);
/// The clip set assets/anims/NAME.json. Throws FieldError naming the file when it is missing
/// or bad.
std::shared_ptr<const ClipSet> loadClipSet(Assets& assets, const std::string& name);

/// Parses a controller document; its clip set is loaded through `assets`.
std::shared_ptr<const AnimatorController> parseController(Assets& assets, const nlohmann::json& doc,
                                                          const std::string& name);
/// The controller assets/anims/controllers/NAME.json. Throws FieldError naming the file.
std::shared_ptr<const AnimatorController> loadController(Assets& assets, const std::string& name);

}  // namespace engine
