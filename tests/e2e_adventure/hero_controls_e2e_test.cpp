// The hero driven the way a player drives it, through the real binary: on the test level a
// finger resting on the attack corner fights the skeleton down, the arrow keys and the touch
// stick walk the hero along the world's axes; on the field, played from above, a tap on the
// ground walks it there. The wanted motion is read back per axis.
#include <gtest/gtest.h>

#include <string>

#include "e2e/quillmoor_process.h"

namespace {

using e2e::quillmoor;
using e2e::Result;

Result runScript(const std::string& script, const std::string& seconds,
                 const std::string& scene = "adventure_test") {
  e2e::TempDir dir;
  const std::string file = dir.write("drive.txt", script);
  return quillmoor({"run", "--headless", "--save-dir", (dir / "save").string(), "--scene", scene,
                    "--seconds", seconds, "--seed", "7", "--script", file});
}

TEST(HeroControls, AFingerOnTheAttackCornerFightsTheSkeletonDownThenTheArrowKeysWalkTheHero) {
  // The skeleton stands in reach in front of the hero. A finger resting on the lower right
  // quarter presses attack every frame; the combo advances as its windows allow.
  std::string s = "at 0.2 touch began 1 1100,150\n";
  s += "at 0.2 check \"Hero\" CharacterStatus LEVEL == 1\n";
  s += "at 6 touch ended 1 1100,150\n";
  s += "at 6.2 check \"Hero\" CharacterStatus LEVEL == 2\n";
  s += "at 6.2 check \"Hero\" CharacterStatus EXP >= 18\n";  // the wolf may join and fall
  // Right is world +X, up is world +Z.
  s += "at 6.5 key down right\n";
  s += "at 7.0 check \"Hero\" CharacterMotor moveDirection.x > 2\n";
  s += "at 7.0 check \"Hero\" CharacterMotor moveDirection.z < 0.5\n";
  s += "at 7.0 key up right\n";
  s += "at 7.5 check \"Hero\" CharacterMotor moveDirection.x < 0.5\n";
  s += "at 7.5 key down up\n";
  s += "at 8.0 check \"Hero\" CharacterMotor moveDirection.z > 2\n";
  s += "at 8.0 key up up\n";
  Result r = runScript(s, "8.2");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST(HeroControls, TheTouchStickWalksTheHeroTheWayTheFingerSlides) {
  std::string s = "at 0.5 touch began 2 300,200\n";
  s += "at 0.55 touch moved 2 240,200\n";  // left of where it came down
  s += "at 1.0 check \"Hero\" CharacterMotor moveDirection.x < -2\n";
  s += "at 1.0 touch ended 2 240,200\n";
  Result r = runScript(s, "1.2");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The same slide read as the other way fails: the check is real.
  s.replace(s.find("moveDirection.x < -2"), 20, "moveDirection.x > -2");
  r = runScript(s, "1.2");
  EXPECT_EQ(r.status, 3) << r.out << r.err;
}

TEST(HeroControls, OnTheFieldATapOnTheGroundWalksTheHeroThereAndItStops) {
  // The field is played from above. The hero appears at the spawn by the west road (-36, 0, 0);
  // a tap above the middle of the screen is a spot north of it.
  std::string s = "at 0.1 call \"Game Manager\" GameManager RespawnPlayer\n";
  s += "at 1.0 touch began 1 640,600\n";
  s += "at 1.05 touch ended 1 640,600\n";
  s += "at 1.1 check \"Game Camera\" PlayerCharacterTopdownController positionTarget.z > 5\n";
  s += "at 1.1 check \"Game Camera\" PlayerCharacterTopdownController positionTarget.x < -35\n";
  // The spawned hero goes by its hero's name.
  s += "at 1.5 check \"Swordsman\" CharacterMotor moveDirection.z > 2\n";
  s += "at 4.5 check \"Swordsman\" CharacterMotor moveDirection.z < 0.5\n";  // there, it stops
  Result r = runScript(s, "4.6", "adventure_field");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("Respawn!!")) << r.out;
}

}  // namespace
