// Looking up a screen style by number.
#include "adventure/herohud/style_manager.h"

namespace adventure {

QUILL_COMPONENT(StyleManager);

std::optional<std::string> StyleManager::GetSkin(int i) const {
  if (i < 0) i = 0;
  if (i >= static_cast<int>(Skins.size())) return std::nullopt;
  return Skins[static_cast<std::size_t>(i)];
}

}  // namespace adventure
