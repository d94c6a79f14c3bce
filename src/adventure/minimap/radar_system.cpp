// The round radar.
#include "adventure/minimap/radar_system.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/field_io.h"
#include "engine/engine.h"
#include "engine/gui.h"

namespace adventure {

// Draws tagged objects as blips around a player and converts the radar's alignment to and from
// scene data. start loads the textures whose sizes onGui needs; update then settles the centre
// object, a positive Scale and the corner, and onGui relies on all three. Within onGui the GUI's
// rotation and colour are shared state, so the order of the draws decides what turns with the map.
QUILL_COMPONENT(RadarSystem);

namespace {

constexpr std::pair<const char*, RadarAlignment> kRadarAlignmentNames[] = {
    {"None", RadarAlignment::None},          {"LeftTop", RadarAlignment::LeftTop},
    {"RightTop", RadarAlignment::RightTop},  {"LeftBot", RadarAlignment::LeftBot},
    {"RightBot", RadarAlignment::RightBot},  {"MiddleTop", RadarAlignment::MiddleTop},
    {"MiddleBot", RadarAlignment::MiddleBot}};

}  // namespace

// Names must match exactly, case included. A fraction such as 1.5, an unknown name or another JSON
// type ends in the FieldError.
void readField(const nlohmann::json& j, RadarAlignment& out, engine::LoadContext&) {
  // A number outside the list is kept: such a radar stays where it was.
  if (j.is_number_integer()) {
    out = static_cast<RadarAlignment>(j.get<int>());
    return;
  }
  if (j.is_string()) {
    for (const auto& [name, value] : kRadarAlignmentNames) {
      if (j.get<std::string>() == name) {
        out = value;
        return;
      }
    }
  }
  throw engine::FieldError("expected a RadarAlignment name or number, got " + j.dump());
}

// A value without a name goes out as its number, so a 9 taken in by readField is written back as
// 9.
void writeField(const RadarAlignment& v, nlohmann::json& out) {
  for (const auto& [name, value] : kRadarAlignmentNames) {
    if (value == v) {
      out = name;
      return;
    }
  }
  out = static_cast<int>(v);
}

void RadarSystem::reflect(engine::Reflect<RadarSystem>& r) {
  using R = RadarSystem;
  r.field("inposition", &R::inposition)
      .field("Size", &R::Size)
      .field("Distance", &R::Distance)
      .field("Alpha", &R::Alpha)
      .field("Navtexture", &R::Navtexture)
      .field("EnemyTag", &R::EnemyTag)
      .field("NavCompass", &R::NavCompass)
      .field("NavBG", &R::NavBG)
      .field("PositionOffset", &R::PositionOffset)
      .field("Scale", &R::Scale)
      .field("PositionAlignment", &R::PositionAlignment)
      .field("MapRotation", &R::MapRotation)
      .field("Player", &R::Player)
      .field("Show", &R::Show)
      .field("ColorMult", &R::ColorMult);
}

void RadarSystem::start() {
  textures_ = engine::GuiTextures::load(engine().assets());
}

void RadarSystem::update() {
  if (!Player) Player = gameObject().ref();
  // radarPoint divides by Scale, so zero or less is replaced before anything is drawn.
  if (Scale <= 0.0f) Scale = 1.0f;
  // The present corner goes in as `current`, which is what lets an unlisted alignment leave the
  // radar in place.
  inposition = radarCorner(PositionAlignment, PositionOffset, Size, engine().screenWidth(),
                           engine().screenHeight(), inposition);
}

void RadarSystem::onGui(engine::Gui& gui) {
  if (!Show || !Player) return;
  // Opacity comes from Alpha; the alpha in ColorMult is not used.
  gui.setColor({ColorMult.r, ColorMult.g, ColorMult.b, Alpha});
  const glm::vec2 centre = inposition + glm::vec2(Size / 2, Size / 2);
  const float yaw = transform().eulerAngles().y;
  if (MapRotation) gui.rotateAroundPivot(-yaw, centre);
  const glm::vec3 q = Player->transform().position();
  // Distance 100 at Scale 2 reaches 200 world units, which is again 100 pixels on the radar.
  const float range = Distance * Scale;
  // Tags and pictures pair up by position, so entries beyond the shorter list are ignored: three
  // tags with two pictures show two tags.
  const std::size_t tags = std::min(EnemyTag.size(), Navtexture.size());
  for (std::size_t i = 0; i < tags; ++i) {
    const engine::GuiTexture* found = textures_.find(Navtexture[i]);
    const glm::vec2 own = found ? found->size : engine::GuiTexture{}.size;
    // Blips shrink as the map zooms out but never grow: a 32 pixel picture is drawn at 16 for
    // Scale 2 and stays 32 for Scale 0.5.
    const glm::vec2 drawn = own / std::max(Scale, 1.0f);
    for (engine::GameObject* o : scene().findAllWithTag(EnemyTag[i])) {
      const glm::vec3 p = o->transform().position();
      // This distance includes height, although radarPoint maps only x and z.
      if (glm::distance(p, q) > range) continue;
      const glm::vec2 r = radarPoint(inposition, Size, Scale, p, q);
      if (!radarBlipFits(inposition, Size, r, own.x)) continue;
      gui.drawTexture({r.x - drawn.x / 2, r.y - drawn.y / 2, drawn.x, drawn.y}, Navtexture[i]);
    }
  }
  // The map's rotation is still in force here, so the background turns with the blips.
  if (!NavBG.empty()) gui.drawTexture({inposition.x, inposition.y, Size, Size}, NavBG);
  // Rotations add up. With MapRotation this cancels the earlier -yaw and the compass stands
  // upright; without it the compass is turned by yaw, and the last rotation below takes that back.
  gui.rotateAroundPivot(yaw, centre);
  if (!NavCompass.empty()) {
    const engine::GuiTexture* found = textures_.find(NavCompass);
    const glm::vec2 own = found ? found->size : engine::GuiTexture{}.size;
    gui.drawTexture({centre.x - own.x / 2, centre.y - own.y / 2, own.x, own.y}, NavCompass);
  }
  // Later components draw unturned and untinted.
  gui.rotateAroundPivot(MapRotation ? 0.0f : -yaw, centre);
  gui.setColor({1, 1, 1, 1});
}

}  // namespace adventure
