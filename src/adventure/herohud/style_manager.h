// The scene's list of screen styles; the hero's screen takes the first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// Screen styles by number.
class StyleManager : public engine::Component {
 public:
  std::vector<std::string> Skins;  ///< style names of the GUI pass

  /// Style `i`: a negative number reads entry 0; past the list (or an empty list) none.
  std::optional<std::string> GetSkin(int i) const;

  static void reflect(engine::Reflect<StyleManager>& r) { r.field("Skins", &StyleManager::Skins); }
};

}  // namespace adventure
