// The minimap of the shipped town: the map camera over the hero with its picture in the
// top-left corner, the markers over heroes, monsters and people that only it sees, and the
// radar riding along.
#include <gtest/gtest.h>

#include "adventure/minimap/mini_map_point.h"
#include "adventure/minimap/mini_maper.h"
#include "adventure/minimap/radar_system.h"
#include "engine/camera.h"
#include "engine/physics/collider.h"
#include "support/game_harness.h"

namespace {

class TownMinimap : public testing::Test, public testing_support::GameHarness {
 protected:
  void SetUp() override {
    ASSERT_TRUE(load("adventure_town"));
    step(3);
    hero = engine.scene().findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    map = find("MiniMap Camera");
    ASSERT_NE(map, nullptr) << "the game camera spawned no map camera";
    mapCamera = map->getComponentInChildren<engine::Camera>();
    ASSERT_NE(mapCamera, nullptr);
  }
  engine::GameObject* hero = nullptr;
  engine::GameObject* map = nullptr;
  engine::Camera* mapCamera = nullptr;
};

TEST_F(TownMinimap, TheMapCameraFollowsTheHeroAndDrawsInTheTopLeftCorner) {
  EXPECT_EQ(map->transform().position(), hero->transform().position());
  hero->transform().setPosition({12, 0, 6});
  step();
  EXPECT_EQ(map->transform().position(), glm::vec3(12, 0, 6));
  // Its own offset from the template: 40 units up, looking straight down, north up.
  EXPECT_NEAR(mapCamera->transform().position().y, 40.0f, 1e-4);
  EXPECT_NEAR(mapCamera->transform().forward().y, -1.0f, 1e-4);
  EXPECT_NEAR(mapCamera->transform().up().z, 1.0f, 1e-4);
  // Size [10, 80, 200, 200] from the top of a 720-pixel screen.
  EXPECT_EQ(mapCamera->pixelRect, glm::vec4(10, 720 - 80 - 200, 200, 200));
  EXPECT_EQ(engine::Camera::main(engine.scene())->gameObject().name(), "Main Camera");
  EXPECT_EQ(engine::Camera::main(engine.scene())->gameObject().parent()->name(), "Game Camera");
}

TEST_F(TownMinimap, MarkersFloatOverHeroesMonstersAndPeopleSeenOnlyByTheMap) {
  step();
  const glm::vec3 at = hero->transform().position();
  engine::GameObject* own = hero->findChild("MiniMap Point");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->layer, adventure::MiniMapPoint::kLayer);
  EXPECT_EQ(own->transform().position(), at + glm::vec3(0, 10, 0));
  EXPECT_EQ(own->getComponent<engine::Collider>(), nullptr);
  EXPECT_TRUE(mapCamera->sees(8));
  EXPECT_FALSE(engine::Camera::main(engine.scene())->sees(8));
  EXPECT_TRUE(engine::Camera::main(engine.scene())->sees(0));
  // The hero's marker is the map's centre; the quest giver's lies north of it, higher up.
  const glm::vec3 centre = mapCamera->worldToScreenPoint(own->transform().position());
  EXPECT_NEAR(centre.x, 110.0f, 0.01);
  EXPECT_NEAR(centre.y, 540.0f, 0.01);
  engine::GameObject* giver = get("Quest Giver").findChild("MiniMap Point");
  ASSERT_NE(giver, nullptr);
  const glm::vec3 g = mapCamera->worldToScreenPoint(giver->transform().position());
  const float pixelsPerUnit = 200.0f / 36.0f;  // orthographic size 18
  const glm::vec3 d = giver->transform().position() - own->transform().position();
  EXPECT_NEAR(g.x - centre.x, d.x * pixelsPerUnit, 0.01);
  EXPECT_NEAR(g.y - centre.y, d.z * pixelsPerUnit, 0.01);
  EXPECT_NE(get("Stray Wolf").findChild("MiniMap Point"), nullptr);
}

TEST_F(TownMinimap, WithoutLockRotationTheMapTakesTheGameCamerasYaw) {
  auto& maper = component<adventure::MiniMaper>("Game Camera");
  step();
  EXPECT_NEAR(map->transform().eulerAngles().y, 0.0f, 1e-3);
  maper.LockRotation = false;
  step();
  const float yaw = maper.GameCamera->transform().eulerAngles().y;
  EXPECT_NEAR(map->transform().eulerAngles().y, yaw, 1e-2);
  // The radar rides on the map camera: centred on the hero, turning with the map.
  auto& radar = *map->getComponent<adventure::RadarSystem>();
  EXPECT_EQ(radar.Player.get(), map);
}

}  // namespace
