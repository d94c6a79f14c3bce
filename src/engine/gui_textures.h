// The pictures the GUI draws by name, as data: no art ships, so a picture is a size, a shape
// drawn in code and a colour (assets/tables/gui_textures.json).
#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/color.h"

namespace engine {

class Assets;

/// How a picture is drawn.
enum class GuiTextureShape {
  Tile,     ///< a rounded tile with the name's initial (also every unknown name)
  Disc,     ///< a filled circle (radar blips)
  Radar,    ///< a translucent round screen with rings and a cross
  Compass,  ///< a ring with the four points, N in `color` and the others white
};

/// One picture: its own size in pixels, its shape and colour.
struct GuiTexture {
  glm::vec2 size{32.0f, 32.0f};
  GuiTextureShape shape = GuiTextureShape::Tile;
  Color color;
};

/// The named pictures of a game.
class GuiTextures {
 public:
  GuiTextures() = default;
  /// Reads {"NAME": {"size": [w, h], "shape": "disc", "color": "#rrggbb"}, ...}; throws
  /// std::runtime_error naming the entry on a bad one.
  explicit GuiTextures(const nlohmann::json& table);
  /// The game's table ("gui_textures" of the assets), empty when it has none.
  static GuiTextures load(Assets& assets);
  /// The picture of that name, or nullptr.
  const GuiTexture* find(std::string_view name) const;

 private:
  std::unordered_map<std::string, GuiTexture> byName_;
};

}  // namespace engine
