// Clip sets and controllers in scene data: the loader's errors name the file, the object and
// the field; the shipped figures, clip sets and controllers load and move.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "anim_world.h"
#include "engine/anim/anim_assets.h"
#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"

using namespace anim_test;

namespace {

// Loads clip sets and controllers through the scene loader and checks both the wording of errors
// and the motion that results. The small cases write JSON under a root of their own, wrap one
// component in a figure with an arm and a pivot, and either step it or catch its error. The
// shipped cases compare a figure's pose before and after part of each clip, and drive two
// controllers through their parameters until the expected states are reached.
const char* kArmClips = R"({"clips": {
  "wave": {"length": 1, "tracks": [{"path": "Arm/Pivot", "property": "rotation",
                                    "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 90]], [1, [0, 0, 0]]]}],
           "events": [{"time": 0.5, "function": "Hit"}]},
  "stand": {"length": 1, "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]]]}]}
}})";

// The component text is pasted into the components array as it is, so it must be valid JSON. The
// children form the path "Arm/Pivot" that the "wave" clip turns; there is no "Leg", which one
// error case relies on.
std::string figure(const std::string& component) {
  return R"({"objects": [{"name": "Figure", "components": [)" + component +
         R"(], "children": [{"name": "Arm", "children": [{"name": "Pivot"}]}]}]})";
}

// An empty result means the document loaded. Only SceneDataError is turned into text; another
// exception would leave the function and fail the test. Each call has a world of its own, so an
// object found after an error can only come from this load.
std::string loadError(const AnimFiles& files, const std::string& doc) {
  AnimWorld w(files.root());
  try {
    // The document comes from memory; "figures.json" is just the name handed to the loader, and
    // the errors begin with it.
    engine::SceneLoader(w.engine.scene(), w.engine.assets())
        .loadDocument(nlohmann::json::parse(doc), "figures.json");
  } catch (const engine::SceneDataError& e) {
    EXPECT_TRUE(w.engine.scene().objectsInOrder().empty()) << "nothing is kept of a bad file";
    return e.what();
  }
  return "";
}

}  // namespace

TEST(AnimLoader, ClipSetFromDataPlaysOnChildren) {
  AnimFiles files;
  files.write("anims/arm.json", kArmClips);
  AnimWorld w(files.root());
  engine::SceneLoader(w.engine.scene(), w.engine.assets())
      .loadDocument(
          nlohmann::json::parse(figure(R"({"type": "Animation", "clips": "arm", "play": "wave"})")),
          "figures.json");
  w.step(1, 0.25);  // start plays "wave"; a quarter in
  auto* pivot = w.engine.scene().find("/Figure/Arm/Pivot");
  ASSERT_NE(pivot, nullptr);
  // The pivot turns from 0 to 90 degrees in the first half second, so at 0.25 it is halfway, at
  // 45.
  EXPECT_NEAR(pivot->transform().localEulerAngles().z, 45.0f, 1e-2);
  auto* anim = w.engine.scene().find("/Figure")->getComponent<engine::Animation>();
  EXPECT_TRUE(anim->isPlaying("wave"));
  EXPECT_TRUE(anim->hasClip("stand"));
}

TEST(AnimLoader, ErrorsNameFileObjectAndField) {
  AnimFiles files;
  files.write("anims/arm.json", kArmClips);
  files.write("anims/broken.json", R"({"clips": {"x": {"length": 1, "wrap": "sometimes"}}})");
  // The clip set is well formed by itself; its fault shows only against a figure that has no child
  // "Leg".
  files.write(
      "anims/wrongpath.json",
      R"({"clips": {"x": {"length": 1, "tracks": [{"path": "Leg", "property": "position", "keys": [[0, [0,0,0]]]}]}}})");
  files.write("anims/controllers/ok.json",
              R"({"clips": "arm", "states": [{"name": "a", "clip": "wave"}]})");
  files.write("anims/controllers/badclip.json",
              R"({"clips": "arm", "states": [{"name": "a", "clip": "dance"}]})");
  // The controller declares no parameters, so the condition on "Run" refers to nothing.
  files.write("anims/controllers/badparam.json",
              R"({"clips": "arm", "states": [{"name": "a", "clip": "wave"}],
                  "transitions": [{"from": "a", "to": "a", "conditions": [{"param": "Run"}]}]})");
  const std::string where = "figures.json: object '/Figure': field ";
  struct Case {
    std::string component;
    std::string want;
  } cases[] = {
      {R"({"type": "Animation", "clips": "nothing"})",
       where + "'Animation.clips': no clip set 'nothing'"},
      {R"({"type": "Animation", "clips": "arm", "play": "dance"})",
       where + "'Animation.play': clip set 'arm' has no clip 'dance'"},
      {R"({"type": "Animation", "clips": "wrongpath"})",
       where + "'Animation.clips': clip set 'wrongpath': clip 'x': no child 'Leg'"},
      {R"({"type": "Animation", "clips": "broken"})",
       where + "'Animation.clips': clip set 'broken': clip 'x': 'wrap' is"},
      {R"({"type": "Animation", "clips": 3})", where + "'Animation.clips': expected the name"},
      {R"({"type": "Animator", "controller": "none"})",
       where + "'Animator.controller': no animator controller 'none'"},
      {R"({"type": "Animator", "controller": "badclip"})",
       where + "'Animator.controller': controller 'badclip': state 'a': clip set 'arm' has no clip "
               "'dance'"},
      {R"({"type": "Animator", "controller": "badparam"})",
       where + "'Animator.controller': controller 'badparam': transition 'a' -> 'a': no parameter "
               "'Run'"},
  };
  for (const Case& c : cases) {
    const std::string error = loadError(files, figure(c.component));
    // rfind with position 0 matches only at the very start, so the message must begin with the
    // wanted text but may go on after it. That is why some rows stop early, as at "'wrap' is".
    EXPECT_EQ(error.rfind(c.want, 0), 0u) << "got: " << error << "\nwanted: " << c.want;
  }
  // The counterpart to the failing rows: a controller on the same clip set and figure, but without
  // a fault, loads with no error.
  EXPECT_EQ(loadError(files, figure(R"({"type": "Animator", "controller": "ok"})")), "");
}

TEST(AnimLoader, ShippedClipSetsFitTheirFigures) {
  engine::Assets assets(QUILL_ASSET_DIR);
  struct Case {
    const char* prefab;
    const char* clips;
    std::vector<std::string> wanted;
  } cases[] = {
      {"figures/humanoid",
       "humanoid",
       {"idle", "walk", "run", "attack1", "attack2", "attack3", "shoot", "cast", "hit", "die",
        "spawn"}},
      {"figures/quadruped", "quadruped", {"idle", "walk", "run", "attack", "hit", "die"}},
  };
  for (const Case& c : cases) {
    AnimWorld w;
    engine::GameObject* root = w.engine.scene().instantiate(c.prefab, glm::vec3(0.0f));
    ASSERT_NE(root, nullptr) << c.prefab;
    auto set = engine::loadClipSet(assets, c.clips);
    for (const std::string& name : c.wanted) {
      const engine::Clip* clip = set->find(name);
      ASSERT_NE(clip, nullptr) << c.clips << " lacks " << name;
      // A clip can exist and still not fit, so its track paths are also looked up on the prefab's
      // own children.
      EXPECT_FALSE(engine::ClipMixer::missingTarget(*clip, *root)) << name;
    }
    // Every clip moves something part of the way through it.
    auto* anim = root->getComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr) << c.prefab;
    w.step();
    // Gathers position and rotation of the root and everything below it. The walk takes the same
    // order each time, so equal places in two results are the same object while the hierarchy is
    // unchanged. Scale is not gathered.
    auto pose = [&] {
      std::vector<std::pair<glm::vec3, glm::quat>> p;
      // A std::function, because the lambda has to call itself by name for the children.
      std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o) {
        p.emplace_back(o.transform().localPosition(), o.transform().localRotation());
        for (const engine::GameObject* child : o.children()) walk(*child);
      };
      walk(*root);
      return p;
    };
    for (const std::string& name : c.wanted) {
      anim->play(name);
      anim->setTime(name, 0.0f);
      // A step of zero seconds applies the clip's first pose without moving its time on, which
      // makes "before" the pose at 0.
      w.step(1, 0.0);
      auto before = pose();
      // Part of the way in, because a clip that ends in its first pose would show no difference
      // after its full length.
      w.step(1, set->find(name)->length * 0.4);
      auto after = pose();
      bool moved = false;
      for (std::size_t i = 0; i < before.size(); ++i) {
        // For unit quaternions the dot product is 1 or -1 when the rotations are equal, hence the
        // absolute value. The limit of 1e-5 below 1 answers to a turn of about half a degree. One
        // object past either limit is enough.
        moved = moved || glm::length(before[i].first - after[i].first) > 1e-3f ||
                glm::abs(glm::dot(before[i].second, after[i].second)) < 1.0f - 1e-5f;
      }
      EXPECT_TRUE(moved) << c.clips << "/" << name << " shows no motion";
    }
  }
}

TEST(AnimLoader, ShippedControllersDriveTheirStates) {
  AnimWorld w;
  ASSERT_TRUE(w.engine.loadSceneNow("anim_showcase"));
  auto animators = w.engine.scene().findAll<engine::Animator>();
  ASSERT_GE(animators.size(), 2u);
  engine::Animator* unit = nullptr;
  engine::Animator* hero = nullptr;
  // The animators are picked by controller name, so their order in the scene does not matter.
  for (auto* a : animators) {
    if (a->controller.name == "unit") unit = a;
    if (a->controller.name == "hero") hero = a;
  }
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(hero, nullptr);
  w.step();
  EXPECT_EQ(unit->currentStateName(), "idle");
  unit->setBool("Attacking", true);
  w.step(30);
  EXPECT_TRUE(unit->isTag("Attack"));
  // "Attacking" is still true at this point, so dying has to win over the attack.
  unit->setBool("Dead", true);
  w.step(60);
  EXPECT_EQ(unit->currentStateName(), "die");

  EXPECT_EQ(hero->currentStateName(), "idle");
  hero->setInt("State", 1);
  w.step(30);
  EXPECT_EQ(hero->currentStateName(), "run");
  // Both values are set before the next step, so the controller sees them together: "State" 2 with
  // "Attack" 1 must end in "attack2".
  hero->setInt("State", 2);
  hero->setInt("Attack", 1);
  w.step(10);
  EXPECT_TRUE(hero->isTag("Attack"));
  EXPECT_EQ(hero->currentStateName(), "attack2");
}
