// Loot in the world: who may take a pickup, what gold and potions do, the chest's key rule and
// its drop, props breaking with their drop chance, and drop packs with their count.
#include <gtest/gtest.h>

#include "adventure/items/loot_drops.h"
#include "item_fixture.h"

namespace {

using namespace adventure_test;

// Builds worlds from JSON pieces, lets triggers or direct hits act on them, and counts the live
// objects that remain. Most tests load all their cases into one world, spaced far enough apart
// that each hero, chest or prop meets only its own partner. Results are then read by name, or by
// place where many drops share a name. A pickup's trigger and script sit on its child "Zone",
// while the tests look for the named parent to see whether the whole pickup has gone.
std::string pickup(const std::string& name, const std::string& component, float x = 0.0f) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0.5, 0.3)" +
         R"(], "children": [{"name": "Zone", "collider": {"type": "sphere", "radius": 0.8,
         "isTrigger": true}, "components": [)" +
         component + "]}]}";
}

class Loot : public ItemScene {
 protected:
  int count(const std::string& name) {
    int n = 0;
    for (engine::GameObject* o : engine.scene().objectsInOrder()) {
      // The condition adds 0 or 1. Objects marked destroyed are left out because they may still be
      // listed in the scene.
      n += o->name() == name && !o->destroyed();
    }
    return n;
  }
  /// Live objects of that name within `radius` of `at`.
  int countNear(const std::string& name, glm::vec3 at, float radius) {
    int n = 0;
    for (engine::GameObject* o : engine.scene().objectsInOrder()) {
      // The distance test is strict, and it tells apart drops that all carry the same name.
      n += o->name() == name && !o->destroyed() &&
           glm::length(o->transform().position() - at) < radius;
    }
    return n;
  }
};

TEST_F(Loot, OnlyTheLocalPlayersHeroTakesAnItemUnlessAICanTakeIt) {
  struct Case {
    bool player;
    bool ai;
    int taken;
  };
  const Case cases[] = {{true, false, 2}, {false, false, 0}, {false, true, 2}};
  std::string objects;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    // Each picker stands 10 units from the next, well beyond the 0.8 radius of a zone, so no hero
    // can reach another case's sword.
    objects += (i ? "," : "") + hero("Picker " + n, 10.0f * i, 0, cases[i].player) + "," +
               pickup("Sword Loot " + n,
                      std::string(R"({"type": "ItemPickup", "IndexItem": 0, "Num": 2,
                 "CanPickByAI": )") +
                          (cases[i].ai ? "true" : "false") + "}",
                      10.0f * i);
  }
  world(objects);
  step(3);
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    const std::string n = std::to_string(i);
    EXPECT_EQ(inv("Picker " + n).GetItemNum(Sword), c.taken) << i;
    // The pickup must still exist exactly when nothing was taken from it; a taken sword is also
    // put into the picker's hand at once.
    EXPECT_EQ(find("Sword Loot " + n) != nullptr, c.taken == 0) << i;
    EXPECT_EQ(wornAt("Picker " + n, "Hand"), c.taken ? "Sword" : "") << i;
  }
}

TEST_F(Loot, AnItemPickupThatStaysGivesEveryStepWhileTheHeroStandsInIt) {
  world(hero("Hero", 0, 0) + "," +
        pickup("Well", R"({"type": "ItemPickup", "IndexItem": 3, "DestroyWhenPickup": false})"));
  step(5);
  EXPECT_NE(find("Well"), nullptr);
  // Five steps must give at least four keys, which leaves room for one step without a pickup.
  EXPECT_GE(inv().GetItemNum(Key), 4);
}

TEST_F(Loot, GoldGoesToThePurseOfTheLocalPlayerOnly) {
  // The component text closes the component list early and adds a "Coin" child to the zone; the
  // helper's own closing brackets then finish that child. Keep the brackets balanced with pickup()
  // when changing either one.
  world(hero("Hero", 0, 0) + "," + hero("Other", 6, 0, false) + "," +
        pickup("Gold", R"({"type": "GoldPickup", "Gold": 25, "SoundPickup": "@./Coin"}],
               "children": [{"name": "Coin", "components": [{"type": "AudioSource"}]})") +
        ",{\"name\": \"Far\", \"position\": [6, 0.5, 0.3], \"children\": [{\"name\": \"Zone\","
        "\"collider\": {\"type\": \"sphere\", \"radius\": 0.8, \"isTrigger\": true},"
        "\"components\": [{\"type\": \"GoldPickup\", \"Gold\": 25}]}]}");
  step(3);
  // The purse starts with 50, as the other character's untouched one shows, so one pickup of 25
  // makes 75.
  EXPECT_EQ(inv().Money, 75);
  EXPECT_EQ(find("Gold"), nullptr);
  EXPECT_NE(find("Coin"), nullptr);  // its sound plays on, out of the removed pickup
  EXPECT_EQ(inv("Other").Money, 50);
  EXPECT_NE(find("Far"), nullptr);
}

TEST_F(Loot, APotionPickupHealsTwentyClippedAtTheFrameEnd) {
  struct Case {
    int hp;
    int after;
  };
  // With STR 10 the maximum is 60: 10 + 20 gives 30, while 50 + 20 = 70 is cut to 60.
  const Case cases[] = {{10, 30}, {50, 60}};
  std::string objects;
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    objects += (i ? "," : "") +
               hero("Hero " + n, 10.0f * i, 0, true,
                    R"({"STR": 10, "HP": )" + std::to_string(cases[i].hp) + "}") +
               "," + pickup("Potion " + n, R"({"type": "PotionPickup"})", 10.0f * i);
  }
  world(objects);
  step(3);
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(status("Hero " + n).HP, cases[i].after) << i;  // HPmax 60
    EXPECT_EQ(find("Potion " + n), nullptr);
  }
}

std::string chest(const std::string& name, float x, bool locked, bool removeKey) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         std::string(R"(, 0, 3], "components": [{"type":
    "LockedChest", "KeyItem": 3, "ItemDropAfterDead": ["loot"], "ItemLifeTime": 2, "Locked": )") +
         (locked ? "true" : "false") + R"(, "RemoveItemKey": )" + (removeKey ? "true" : "false") +
         "}]}";
}

TEST_F(Loot, ALockedChestOpensOnlyForAnAttackerWithItsKey) {
  struct Case {
    bool locked;
    int keys;
    bool removeKey;
    bool opens;
    int keysLeft;
  };
  // In order: no key, so it stays shut; one of two keys is used up; the key is needed but kept;
  // not locked, so no key is asked for.
  const Case cases[] = {
      {true, 0, true, false, 0},
      {true, 2, true, true, 1},
      {true, 1, false, true, 1},
      {false, 0, true, true, 0},
  };
  std::string objects;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    objects += (i ? "," : "") + hero("Hero " + n, 10.0f * i, 0) + "," +
               chest("Chest " + n, 10.0f * i, cases[i].locked, cases[i].removeKey);
  }
  world(objects);
  for (int i = 0; i < 4; ++i) {
    if (cases[i].keys) inv("Hero " + std::to_string(i)).AddItem(Key, cases[i].keys);
  }
  step();
  auto hit = [&](int i) {
    const std::string n = std::to_string(i);
    // The hit returns the full damage of 7 whether or not the chest opens, so the return value
    // says nothing about the lock.
    return component<adventure::LockedChest>("Chest " + n).ApplayDamage(7, {}, &get("Hero " + n));
  };
  // Used before the next step, while the drop is still at its starting height; the loot has a
  // rigid body and does not stay there.
  auto lootAt = [&](int i) { return countNear("Loot", {10.0f * i, 2.0f, 3.0f}, 0.5f); };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hit(i), 7);
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    const std::string n = std::to_string(i);
    EXPECT_EQ(component<adventure::LockedChest>("Chest " + n).actived, c.opens) << i;
    EXPECT_EQ(inv("Hero " + n).GetItemNum(Key), c.keysLeft) << i;
    EXPECT_EQ(lootAt(i), c.opens ? 1 : 0) << i;  // 2 units above the chest
  }
  step();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hit(i), 7);  // a second hit: nothing more
  step();
  EXPECT_EQ(count("Loot"), 3);
  // The second hit must not cost another key, which the chest that began with two would reveal.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(inv("Hero " + std::to_string(i)).GetItemNum(Key), cases[i].keysLeft);
  // A little more than the ItemLifeTime of 2 seconds. The run after it takes the total past 4
  // seconds, when opened chests are gone and the one that stayed shut remains.
  run(2.1);
  EXPECT_EQ(count("Loot"), 0);  // the loot lies there ItemLifeTime seconds
  run(2.0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(find("Chest " + std::to_string(i)) != nullptr, !cases[i].opens) << i;  // 4 s
  }
}

TEST_F(Loot, AnUnlockedChestOpensForAHitWithoutAttacker) {
  world(chest("Chest", 0, false, true));
  step();
  // Without a lock the attacker is not needed, so a null one must be accepted.
  component<adventure::LockedChest>("Chest").ApplayDamage(1, {}, nullptr);
  EXPECT_TRUE(component<adventure::LockedChest>("Chest").actived);
}

std::string prop(const std::string& name, float x, const std::string& drops, float z = 8) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) +
         R"(], "components": [{"type": "DestructObject", "HP": 10, "ObjectReplace":
         "remains", "ItemDropAfterDead": )" +
         drops + "}]}";
}

TEST_F(Loot, APropBreaksWhenItsHPRunsOutAndLeavesRemains) {
  world(prop("Barrel", 0, R"(["loot"])"));
  step();
  auto& barrel = component<adventure::DestructObject>("Barrel");
  // Two blows of 4 bring HP from 10 to 2 without breaking the prop; the third takes it below zero.
  for (int hit = 0; hit < 2; ++hit) EXPECT_EQ(barrel.ApplayDamage(4, {}, nullptr), 4);
  EXPECT_EQ(barrel.HP, 2);
  EXPECT_EQ(count("Loot"), 0);
  barrel.ApplayDamage(4, {}, nullptr);
  barrel.ApplayDamage(4, {}, nullptr);  // a second blow in the same frame breaks nothing more
  step();
  EXPECT_EQ(find("Barrel"), nullptr);
  EXPECT_EQ(count("Remains"), 1);
  EXPECT_EQ(count("Loot"), 1);
  // Remains and loot are both temporary: neither is left after 5.1 seconds.
  run(5.1);
  EXPECT_EQ(count("Remains") + count("Loot"), 0);
}

std::string propName(int k, int i) {
  return "Prop " + std::to_string(k) + "-" + std::to_string(i);
}

TEST_F(Loot, APropDropsOneEntryOfItsListChosenEvenly) {
  struct Case {
    const char* drops;
    int min, max;  // loot from 60 props
  };
  // With one loot entry among three, 60 props drop 20 on average; the bounds 10 and 32 leave room
  // for chance. The other lists have a certain result.
  const Case cases[] = {
      {R"([])", 0, 0}, {R"([""])", 0, 0}, {R"(["loot"])", 60, 60}, {R"(["loot", "", ""])", 10, 32}};
  std::string props;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 60; ++i) {
      // Props stand 0.5 apart along x, from -15 to 14.5, in rows 5 apart along z, so every prop
      // has a place of its own.
      props += (k || i ? "," : "") + prop(propName(k, i), 0.5f * i - 15, cases[k].drops, 5.0f * k);
    }
  }
  world(props);
  step();
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 60; ++i) {
      // Damage of 10 equals the prop's HP, so a single blow breaks it.
      component<adventure::DestructObject>(propName(k, i)).ApplayDamage(10, {}, nullptr);
    }
  }
  for (int k = 0; k < 4; ++k) {
    // Every drop starts 2 units above its prop: count those of this row.
    int dropped = 0;
    // No step is run between the blows and this count, so the drops have not begun to fall. The
    // radius of 0.1 is less than the 0.5 spacing and keeps neighbours out.
    for (int i = 0; i < 60; ++i) dropped += countNear("Loot", {0.5f * i - 15, 2, 5.0f * k}, 0.1f);
    EXPECT_GE(dropped, cases[k].min) << cases[k].drops;
    EXPECT_LE(dropped, cases[k].max) << cases[k].drops;
  }
}

TEST_F(Loot, ADropPackThrowsItsNumberOfCopiesAndGoes) {
  struct Case {
    int number;
    bool random;
    int copies;
  };
  // A random pack throws from 0 to Number - 1 copies, so Number 1 always gives none and makes the
  // one random case with a fixed result.
  const Case cases[] = {{3, false, 3}, {1, true, 0}, {0, false, 0}};
  std::string packs;
  for (int i = 0; i < 3; ++i) {
    packs += std::string(i ? "," : "") + R"({"name": "Pack", "position": [)" +
             std::to_string(10 * i) + R"(, 0, 5], "components": [{"type": "ItemsDroperPack",
          "Item": "loot", "Number": )" +
             std::to_string(cases[i].number) + R"(, "RandomNum": )" +
             (cases[i].random ? "true" : "false") + R"(, "LifeTimeItem": 1}]})";
  }
  world(packs);
  step();
  for (int i = 0; i < 3; ++i) {
    // Copies start 1 unit above the pack, and one step is too short for them to fall out of the
    // 0.1 radius.
    EXPECT_EQ(countNear("Loot", {10.0f * i, 1, 5}, 0.1f), cases[i].copies) << i;
  }
  EXPECT_EQ(find("Pack"), nullptr);
  run(1.1);
  EXPECT_EQ(count("Loot"), 0);
}

TEST_F(Loot, ARandomPackThrowsFromNoneToOneLessThanItsNumber) {
  world("");
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 40; ++i) {
    // Loot from earlier packs may still lie in the scene, so only the increase is counted for this
    // pack.
    const int before = count("Loot");
    loadJson(R"({"objects": [{"name": "Pack", "position": [0, 0, 5], "components": [{"type":
             "ItemsDroperPack", "Item": "loot", "Number": 4, "RandomNum": true}]}]})");
    step();
    // Anything above 3 goes into the last bucket, so too many copies show up there and not as an
    // index past the vector.
    ++seen[static_cast<std::size_t>(std::min(count("Loot") - before, 4))];
  }
  EXPECT_EQ(seen[4], 0);
  // Each count from 0 to 3 must turn up at least once in 40 packs. If the four are equally likely,
  // a given one is missed with a chance of 0.75 to the power of 40, about 1 in 100,000.
  for (int n = 0; n < 4; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << n;
}

}  // namespace
