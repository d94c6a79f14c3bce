// The round radar: blips of tagged objects around the player, drawn in the GUI pass.
#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "adventure/minimap/radar_layout.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/gui_textures.h"
#include "engine/object_ref.h"

namespace engine {
class LoadContext;
}

namespace adventure {

/// Scene data writes the alignment by name ("RightTop") or by number (2).
void readField(const nlohmann::json& j, RadarAlignment& out, engine::LoadContext&);
void writeField(const RadarAlignment& v, nlohmann::json& out);

/// Shows the objects tagged `EnemyTag`[i] within range of `Player` as the blips
/// `Navtexture`[i] on a square of `Size` pixels, north up (or turning with the carrier).
class RadarSystem : public engine::Component {
 public:
  glm::vec2 inposition{0.0f};           ///< top-left corner on screen (computed)
  float Size = 400.0f;                  ///< side of the radar square, pixels
  float Distance = 100.0f;              ///< world range (objects within Distance x Scale show)
  float Alpha = 0.5f;                   ///< opacity
  std::vector<std::string> Navtexture;  ///< the blip picture of each tag
  std::vector<std::string> EnemyTag;    ///< the tags shown
  std::string NavCompass;               ///< drawn centred, upright or turning
  std::string NavBG;                    ///< drawn over the square after the blips
  glm::vec2 PositionOffset{0.0f};       ///< added to the aligned corner
  float Scale = 1.0f;                   ///< world units a pixel
  RadarAlignment PositionAlignment = RadarAlignment::None;  ///< where it sits
  bool MapRotation = false;                                 ///< the map turns with the carrier
  engine::ObjectRef Player;                                 ///< the centre (the carrier when unset)
  bool Show = true;                                         ///< drawn at all
  engine::Color ColorMult{1, 1, 1, 1};                      ///< tint

  void start() override;
  void update() override;
  void onGui(engine::Gui& gui) override;

  static void reflect(engine::Reflect<RadarSystem>& r);

 private:
  engine::GuiTextures textures_;
};

}  // namespace adventure
