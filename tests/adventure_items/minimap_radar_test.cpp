// The radar: its placement, mapping and clipping rules, and its blips on a small scene (north
// up and turning with its carrier).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "adventure/minimap/radar_layout.h"
#include "adventure/minimap/radar_system.h"
#include "engine/gui.h"
#include "support/game_harness.h"

namespace {

using adventure::RadarAlignment;

// Checks the radar at two levels. The RadarLayout tests call the layout functions with literal
// numbers: a corner is placed from an alignment, a world position becomes a pixel around the
// radar's centre, and a blip is tested against the square's edges. The RadarScene tests load a
// carrier and tagged objects from JSON, run a frame against a scripted GUI and read back the
// textures it recorded. Their expected positions rest on a 400 pixel radar with its corner at
// (880, 0), hence a centre of (1080, 200).
struct RadarCornerCase {
  RadarAlignment alignment;
  int width;
  glm::vec2 offset;
  glm::vec2 corner;
};

TEST(RadarLayout, TheCornerFollowsTheAlignmentAndAddsTheOffset) {
  const glm::vec2 kept{7, 9};
  // Before the offset, right is width minus size and bottom is height minus size: 1280 - 400 = 880
  // and 720 - 400 = 320. With a width of 1281 the middle is 640 - 200 = 440, where a float half
  // would give 440.5. The value 9 matches no alignment, so the corner passed in as kept comes back
  // and the offset of 50 is ignored.
  const RadarCornerCase cases[] = {
      {RadarAlignment::RightTop, 1280, {0, 0}, {880, 0}},
      {RadarAlignment::None, 1280, {30, 40}, {30, 40}},
      {RadarAlignment::LeftTop, 1280, {5, 6}, {5, 6}},
      {RadarAlignment::RightTop, 1280, {-10, 4}, {870, 4}},
      {RadarAlignment::LeftBot, 1280, {0, 0}, {0, 320}},
      {RadarAlignment::RightBot, 1280, {-10, -90}, {870, 230}},
      // The middle uses the integer half of the width.
      {RadarAlignment::MiddleTop, 1281, {0, 0}, {440, 0}},
      {RadarAlignment::MiddleBot, 1281, {1, 1}, {441, 321}},
      {static_cast<RadarAlignment>(9), 1280, {50, 50}, kept},
  };
  for (const RadarCornerCase& c : cases) {
    const glm::vec2 got = adventure::radarCorner(c.alignment, c.offset, 400, c.width, 720, kept);
    EXPECT_EQ(got, c.corner) << "alignment " << static_cast<int>(c.alignment);
  }
}

struct RadarPointCase {
  glm::vec3 p;
  float scale;
  glm::vec2 point;
};

// The x difference over the scale is added to the centre, and the z difference over the scale is
// subtracted because screen y grows downwards. At scale 2, 190 units east become 95 pixels: 1080 +
// 95 = 1175.
TEST(RadarLayout, EastIsRightNorthIsUpAndScaleIsWorldUnitsAPixel) {
  const glm::vec2 corner{880, 0};  // centre (1080, 200)
  const glm::vec3 q{10, 3, -5};
  const RadarPointCase cases[] = {
      {q, 1, {1080, 200}},
      {q + glm::vec3(190, 0, 0), 1, {1270, 200}},
      {q + glm::vec3(0, 0, 50), 1, {1080, 150}},
      {q + glm::vec3(-40, 99, -30), 1, {1040, 230}},  // height plays no part
      {q + glm::vec3(190, 0, 0), 2, {1175, 200}},
  };
  for (const RadarPointCase& c : cases) {
    EXPECT_EQ(adventure::radarPoint(corner, 400, c.scale, c.p, q), c.point);
  }
}

// Touching the edge already counts as outside. The right edge is at 1280: from 1270 a half of 9
// reaches 1279 and fits, a half of 10 reaches 1280 and does not.
TEST(RadarLayout, ABlipIsDrawnOnlyWhenItsIntegerHalfWidthStaysInside) {
  const glm::vec2 corner{880, 0};
  const glm::vec2 east190{1270, 200};
  EXPECT_TRUE(adventure::radarBlipFits(corner, 400, east190, 18));
  EXPECT_TRUE(adventure::radarBlipFits(corner, 400, east190, 19));  // half 9
  EXPECT_FALSE(adventure::radarBlipFits(corner, 400, east190, 20));
  // From the centre, a half of 199 leaves one pixel on each side, while 200 touches the edges.
  EXPECT_TRUE(adventure::radarBlipFits(corner, 400, {1080, 200}, 398));
  EXPECT_FALSE(adventure::radarBlipFits(corner, 400, {1080, 200}, 400));
}

class RadarScene : public testing::Test, public testing_support::GameHarness {
 protected:
  /// A carrier at the origin with the radar, and one tagged object per position.
  void build(const std::string& radarFields, const std::vector<glm::vec3>& enemies) {
    // radarFields is pasted into the component right after its last field, so it must be empty or
    // start with a comma.
    std::string objects =
        R"({"name": "Carrier", "components": [{"type": "RadarSystem", "Size": 400,
            "PositionAlignment": "RightTop", "EnemyTag": ["Enemy"], "Navtexture": ["radar_enemy"],
            "NavCompass": "radar_compass", "NavBG": "radar_screen")" +
        radarFields + "}]}";
    int n = 0;
    // Objects are numbered from 1 in the order given, which lets a test fetch one by name and move
    // it.
    for (glm::vec3 p : enemies) {
      objects += R"(, {"name": "Enemy )" + std::to_string(++n) +
                 R"(", "tag": "Enemy", "position": [)" + std::to_string(p.x) + "," +
                 std::to_string(p.y) + "," + std::to_string(p.z) + "]}";
    }
    loadJson(R"({"objects": [)" + objects + "]}");
  }
  void pass() { engine.tick(kFrame, &gui); }
  // Returns copies in drawing order, so a result stays usable after the next pass has drawn again.
  std::vector<engine::ScriptedGui::Item> textures(const std::string& name) const {
    std::vector<engine::ScriptedGui::Item> out;
    for (const auto& it : gui.items())
      if (it.kind == "texture" && it.text == name) out.push_back(it);
    return out;
  }
  static glm::vec2 centreOf(const engine::ScriptedGui::Item& it) {
    return {it.rect.x + it.rect.w / 2, it.rect.y + it.rect.h / 2};
  }
  engine::ScriptedGui gui;
};

TEST_F(RadarScene, ObjectsOutOfRangeAreLeftOutAndThoseInRangeLandAtTheirPoint) {
  // The shipped blip is 12 pixels wide: half 6, so 190 pixels from the centre still fits.
  build(R"(, "Distance": 100)", {{150, 0, 0}, {60, 0, 0}});
  pass();
  auto blips = textures("radar_enemy");
  ASSERT_EQ(blips.size(), 1u) << "the object 150 units away shows with a range of 100";
  // The surviving blip is the second object: 1080 + 60 = 1140.
  EXPECT_EQ(centreOf(blips[0]), glm::vec2(1140, 200));
  EXPECT_EQ(blips[0].rect.w, 12.0f);
  auto& radar = component<adventure::RadarSystem>("Carrier");
  EXPECT_EQ(radar.inposition, glm::vec2(880, 0));
  // The scene sets no Player, so the radar has taken the object it sits on.
  EXPECT_EQ(radar.Player.get(), &get("Carrier"));

  // The new range applies on the next pass without a reload. Enemy 1, moved to 190 units, reaches
  // 1270 + 6 = 1276, still inside the edge at 1280.
  radar.Distance = 250;
  get("Enemy 1").transform().setPosition({190, 0, 0});
  pass();
  blips = textures("radar_enemy");
  ASSERT_EQ(blips.size(), 2u);
  EXPECT_EQ(centreOf(blips[0]), glm::vec2(1270, 200)) << "190 pixels right of the centre";
}

TEST_F(RadarScene, TheBackgroundComesAfterTheBlipsAndTheCompassLast) {
  build("", {{10, 0, 10}});
  pass();
  std::vector<std::string> order;
  for (const auto& it : gui.items())
    if (it.kind == "texture") order.push_back(it.text);
  EXPECT_EQ(order, (std::vector<std::string>{"radar_enemy", "radar_screen", "radar_compass"}));
  const auto bg = textures("radar_screen");
  ASSERT_EQ(bg.size(), 1u);
  EXPECT_EQ(bg[0].rect.x, 880.0f);
  EXPECT_EQ(bg[0].rect.w, 400.0f);
  // The compass keeps its own size (160) and sits on the centre.
  const auto compass = textures("radar_compass");
  ASSERT_EQ(compass.size(), 1u);
  EXPECT_EQ(centreOf(compass[0]), glm::vec2(1080, 200));
  EXPECT_EQ(compass[0].rect.w, 160.0f);
}

// With the map turning, straight ahead is up, so the blip sits at y = 200 - 50 = 150 and the
// compass angle is 0. Without it east stays right, at x = 1080 + 50 = 1130, and the compass
// carries the yaw of 90.
TEST_F(RadarScene, WithMapRotationTheMapTurnsAndTheCompassStaysUpright) {
  // The carrier faces east (yaw 90); an object 50 units east is straight ahead.
  struct Case {
    bool mapRotation;
    glm::vec2 blip;
    float compassAngle;
  } cases[] = {{true, {1080, 150}, 0.0f}, {false, {1130, 200}, 90.0f}};
  for (const Case& c : cases) {
    // Loading adds to the scene, so without this the second case would also find the first case's
    // carrier and blip.
    engine.scene().clearAll();
    build(std::string(R"(, "MapRotation": )") + (c.mapRotation ? "true" : "false"), {{50, 0, 0}});
    get("Carrier").transform().setEulerAngles({0, 90, 0});
    pass();
    const auto blips = textures("radar_enemy");
    ASSERT_EQ(blips.size(), 1u);
    // The yaw comes back from a quaternion: within a hundredth of a degree.
    EXPECT_NEAR(centreOf(blips[0]).x, c.blip.x, 0.05) << "MapRotation " << c.mapRotation;
    EXPECT_NEAR(centreOf(blips[0]).y, c.blip.y, 0.05) << "MapRotation " << c.mapRotation;
    const auto compass = textures("radar_compass");
    ASSERT_EQ(compass.size(), 1u);
    EXPECT_NEAR(compass[0].angle, c.compassAngle, 0.05);
  }
}

TEST_F(RadarScene, AScaleOfZeroBecomesOneAndBigScalesShrinkTheBlips) {
  build(R"(, "Scale": 0)", {{20, 0, 0}});
  pass();
  auto& radar = component<adventure::RadarSystem>("Carrier");
  // The correction is written back to the field itself during the first pass; positions are
  // divided by this value.
  EXPECT_EQ(radar.Scale, 1.0f);
  radar.Scale = 2;
  pass();
  const auto blips = textures("radar_enemy");
  ASSERT_EQ(blips.size(), 1u);
  // Scale 2 halves both size and distance: 12 / 2 = 6 wide, and 20 units east become 10 pixels.
  EXPECT_EQ(blips[0].rect.w, 6.0f);
  EXPECT_EQ(centreOf(blips[0]), glm::vec2(1090, 200));
}

}  // namespace
