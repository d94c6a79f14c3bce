// Random relocation on overlap (the selected village building, an opponent village's
// buildings) and the height band.
#include <gtest/gtest.h>

#include "placement_game.h"
#include "village/placement/checkposition.h"
#include "village/placement/posicaomultiplayer.h"

namespace {

using placement_test::PlacementGame;

// House is a trigger box of 4 x 2 x 4 (size times the scale of 4), 20 units from Neighbour, so
// nothing overlaps until a test moves it. Its Arrow starts inactive, and a test activates it to
// mark House as selected. Neighbour carries the "predio" tag and Tree has none, which lets the
// tests tell the two apart.
constexpr const char* kVillage = R"({"objects": [{"name": "Village", "children": [
  {"name": "House", "position": [-10, 0, 0], "scale": 4,
   "collider": {"type": "box", "size": [1, 0.5, 1], "isTrigger": true},
   "components": [{"type": "checkposition", "casa": "@/Village/House",
                   "seta": "@/Village/House/Arrow"}],
   "children": [{"name": "Arrow", "active": false}]},
  {"name": "Neighbour", "tag": "predio", "position": [10, 0, 0], "scale": 4,
   "collider": {"type": "box", "size": [1, 0.5, 1]}},
  {"name": "Tree", "position": [0, 0, 20], "scale": 4,
   "collider": {"type": "box", "size": [1, 0.5, 1]}}]}]})";

// Both ends of each range count as inside. The height must be exactly 0, because a jump picks only
// x and z.
void expectIn(const glm::vec3& p, float xMin, float xMax, float zMin, float zMax) {
  EXPECT_GE(p.x, xMin);
  EXPECT_LE(p.x, xMax);
  EXPECT_GE(p.z, zMin);
  EXPECT_LE(p.z, zMax);
  EXPECT_EQ(p.y, 0.0f);
}

TEST(Checkposition, ASelectedBuildingDroppedOnAnotherJumpsToARandomSpot) {
  PlacementGame g;
  g.game.loadJson(kVillage);
  g.game.get("/Village/House/Arrow").setActive(true);
  g.game.step(2);
  g.at("House").setLocalPosition({10, 0, 0});
  g.game.step(5);
  const glm::vec3 at = g.at("House").localPosition();
  // The range below contains (10, 0, 0) itself, so the range alone would also pass for a building
  // that never jumped.
  EXPECT_NE(at, glm::vec3(10, 0, 0));
  expectIn(at, -28, 36, -25, 28);
  const auto& check = g.game.component<village::checkposition>("House");
  // The component's own x, y and z must hold the chosen spot too, not just the transform.
  EXPECT_EQ(glm::vec3(check.x, check.y, check.z), at);
}

// The same drop as in the test above, but Arrow stays inactive: the overlap alone does not cause a
// jump.
TEST(Checkposition, ABuildingThatIsNotSelectedStaysOnTopOfTheOther) {
  PlacementGame g;
  g.game.loadJson(kVillage);
  g.game.step(2);
  g.at("House").setLocalPosition({10, 0, 0});
  g.game.step(5);
  EXPECT_EQ(g.at("House").localPosition(), glm::vec3(10, 0, 0));
}

TEST(Checkposition, OnlyBuildingsMakeItJump) {
  PlacementGame g;
  g.game.loadJson(kVillage);
  // Arrow is active here, so the missing tag on Tree is the only thing left that can hold the jump
  // back.
  g.game.get("/Village/House/Arrow").setActive(true);
  g.game.step(2);
  g.at("House").setLocalPosition({0, 0, 20});  // onto the untagged tree
  g.game.step(5);
  EXPECT_EQ(g.at("House").localPosition(), glm::vec3(0, 0, 20));
}

// B is placed at (50, 0, 50), outside the expected range, so finding it inside proves that its
// first frame moved it.
TEST(Posicaomultiplayer, OpponentBuildingsStartAtRandomSpotsAndJumpOffEachOther) {
  PlacementGame g;
  g.game.loadJson(R"({"objects": [{"name": "Opponent", "children": [
    {"name": "A", "tag": "predio", "scale": 4,
     "collider": {"type": "box", "size": [1, 0.5, 1], "isTrigger": true},
     "components": [{"type": "posicaomultiplayer", "casa": "@/Opponent/A"}]},
    {"name": "B", "tag": "predio", "scale": 4, "position": [50, 0, 50],
     "collider": {"type": "box", "size": [1, 0.5, 1]},
     "components": [{"type": "posicaomultiplayer", "casa": "@/Opponent/B"}]}]}]})");
  g.game.step();
  const glm::vec3 a = g.at("A").localPosition(), b = g.at("B").localPosition();
  expectIn(a, -16, 30, -18, 26);
  expectIn(b, -16, 30, -18, 26);
  EXPECT_NE(a, b);
  g.game.step(3);
  // Only A is a trigger and B is a solid box, but both carry the tag and the component. The test
  // asks only that the two end up apart, with A back inside its range.
  g.at("A").setLocalPosition(g.at("B").localPosition());  // A's trigger now touches B
  g.game.step(5);
  EXPECT_NE(g.at("A").localPosition(), g.at("B").localPosition());
  expectIn(g.at("A").localPosition(), -16, 30, -18, 26);
}

struct BandCase {
  const char* name;
  // The height given to Sign before the frame, and the height expected after it.
  float height, kept;
};
std::ostream& operator<<(std::ostream& os, const BandCase& c) {
  return os << c.name;
}

class Controlador : public ::testing::TestWithParam<BandCase> {};

TEST_P(Controlador, KeepsTheHeightBetweenOneAndSix) {
  testing_support::GameHarness game;
  game.loadJson(R"({"objects": [{"name": "Sign", "position": [2, 0, 3]},
    {"name": "Keeper", "components": [{"type": "controlador", "placa": "@/Sign"}]}]})");
  {
    engine::Transform& t = game.get("Sign").transform();
    glm::vec3 v = t.localPosition();
    v.y = GetParam().height;
    t.setLocalPosition(v);
  }
  game.step();
  // The whole vector is compared, so x = 2 and z = 3 must come through the height limit untouched.
  EXPECT_EQ(game.get("Sign").transform().localPosition(), glm::vec3(2, GetParam().kept, 3));
}

// 10 comes down to 6 and -3 goes up to 1, while 3.5 stays. A height of exactly 6 is already
// allowed and is kept.
INSTANTIATE_TEST_SUITE_P(Heights, Controlador,
                         ::testing::Values(BandCase{"Above", 10, 6}, BandCase{"Below", -3, 1},
                                           BandCase{"Inside", 3.5f, 3.5f},
                                           BandCase{"AtTheTop", 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
