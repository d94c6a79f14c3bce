// The shipped scenes of the campaign and the online battle: the village's battle choice and
// level map, the campaign battle fought on the selected level's map with its result screens,
// and the online battle with its opponent, stores, skip and trophies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/campaign/store_filler.h"
#include "battle/units/castle.h"
#include "battle_campaign/campaign_support.h"
#include "battle_units/battle_harness.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "state/reset_tables.h"

namespace {

using battle_test::BattleHarness;
using campaign_test::newGame;
using campaign_test::shown;
using campaign_test::text;

// Loads the shipped scenes in a BattleHarness, seeds the preference store, presses widgets by path
// and checks what is then shown, stored or loaded. Each fixture owns one harness, and its open()
// calls newGame first, so that the test's own values overwrite the new game's, and loads the scene
// only once the store is ready. Battles are decided by setting castle lives to 0 and running on
// until a result panel is up. The free helpers work out which widget a press would reach, so that
// drawing order can be checked too.
const std::string kHud = "/Village HUD";
const std::string kMap = kHud + "/Level Map";

class Village : public testing::Test {
 protected:
  void open() {
    newGame(g);
    g.prefs.setInt("tropa0", 3);
    g.prefs.setInt("nivel100", 3);
    g.prefs.setInt("level_geral_campanha", 3);
    // Stars of levels 1 to 3, the last digit being the level. They add up to 3 + 2 + 1 = 6, the
    // total shown on the campaign card, and leave a different count on each tile to tell apart.
    g.prefs.setInt("estrela11", 3);
    g.prefs.setInt("estrela12", 2);
    g.prefs.setInt("estrela13", 1);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(1.5);
    ASSERT_TRUE(g.press(kHud + "/UIgame/Attack Button"));
    g.step(2);
    ASSERT_TRUE(shown(g, kHud + "/Battle Choice"));
  }
  BattleHarness g;
};

TEST_F(Village, TheLevelMapShowsOpenAndLockedLevelsAndLeadsIntoTheSelectedOne) {
  open();
  EXPECT_EQ(text(g, kHud + "/Battle Choice/Campaign/Stars"), "6/36");
  ASSERT_TRUE(g.press(kHud + "/Battle Choice/Campaign/Open map"));
  g.step(2);
  ASSERT_TRUE(shown(g, kMap));
  // Levels up to the stored highest one, 3 here, show their open half and the other nine their
  // locked half. Checking both halves catches a tile that shows both or neither.
  for (int n = 1; n <= 12; ++n) {
    const std::string tile = kMap + "/Level " + std::to_string(n);
    EXPECT_EQ(shown(g, tile + "/Open"), n <= 3) << n;
    EXPECT_EQ(shown(g, tile + "/Locked"), n > 3) << n;
  }
  EXPECT_TRUE(shown(g, kMap + "/Level 1/Open/Star 3"));
  EXPECT_TRUE(shown(g, kMap + "/Level 2/Open/Star 2"));
  // Each star is an object of its own, so the last one earned must be shown and the next one
  // hidden.
  EXPECT_FALSE(shown(g, kMap + "/Level 2/Open/Star 3"));
  EXPECT_FALSE(shown(g, kMap + "/Level 3/Open/Star 2"));

  ASSERT_TRUE(g.press(kMap + "/Level 3/Open"));
  g.step(2);
  // The choice reaches the battle through the store: level_goblin selects the map there, as the
  // campaign tests show by setting it directly.
  EXPECT_EQ(g.i("level_goblin"), 3);
  EXPECT_EQ(g.i("modoonline"), 0);
  EXPECT_TRUE(shown(g, kMap + "/Level 3/Attack"));
  EXPECT_FALSE(shown(g, kMap + "/Level 1/Attack"));
  EXPECT_EQ(text(g, kMap + "/Selected loot/Gold"), "700");
  ASSERT_TRUE(g.press(kMap + "/Level 3/Attack"));
  g.run(0.3);
  EXPECT_EQ(g.engine.scene().name(), "load_battle");
}

TEST_F(Village, TheOnlineBattleCostsByTownHallLevel) {
  open();
  // One short of the price, which is 3 * 50 = 150 for a town hall of level 3. The press must show
  // the notice and take nothing.
  g.prefs.setInt("moeda", 149);
  g.step(2);
  EXPECT_EQ(text(g, kHud + "/Battle Choice/Online/Price"), "150");
  ASSERT_TRUE(g.press(kHud + "/Battle Choice/Online/Find opponent"));
  g.run(0.3);
  EXPECT_TRUE(shown(g, kHud + "/Battle Choice/Not enough gold"));
  EXPECT_EQ(g.i("moeda"), 149);
  ASSERT_TRUE(g.press(kHud + "/Battle Choice/Not enough gold/OK"));
  g.step();
  EXPECT_FALSE(shown(g, kHud + "/Battle Choice/Not enough gold"));
  g.prefs.setInt("moeda", 400);
  g.step();
  ASSERT_TRUE(g.press(kHud + "/Battle Choice/Online/Find opponent"));
  // Read straight after the press, with no step between: the payment, 400 - 150 = 250, is made by
  // the press itself, and the scene changes later.
  EXPECT_EQ(g.i("moeda"), 250);
  g.run(0.2);
  EXPECT_EQ(g.engine.scene().name(), "load_battleon");
}

/// The shipped campaign battle on level `level`.
class Campaign : public testing::Test {
 protected:
  // Makes `level` both the selected and the highest open level, so that a victory has a next one
  // to open: open(5) must end with 6. Both keys are written before the load, because the scene
  // shows the map of the selected level.
  void open(int level) {
    newGame(g);
    g.prefs.setInt("level_goblin", level);
    g.prefs.setInt("level_geral_campanha", level);
    ASSERT_TRUE(g.load("battle"));
    g.step();
    ASSERT_TRUE(g.press("/Battle HUD/Start panel/Start"));
    g.step(40);
  }
  float enemyStrength() {
    float sum = 0;
    for (engine::GameObject* o : g.engine.scene().findAllWithTag("Enemy Castle"))
      sum += o->getComponent<battle::Castle>()->lives;
    return sum;
  }
  // Wins the battle without fighting it. The victory panel does not come up at once, so callers
  // run the game for 2.6 before they look for it.
  void destroyAll() {
    for (engine::GameObject* o : g.engine.scene().findAllWithTag("Enemy Castle"))
      o->getComponent<battle::Castle>()->lives = 0;
  }
  BattleHarness g;
};

// Takes the levels in rising order, each in a fresh harness so that nothing stored or spawned for
// one reaches the next. Defenders must grow at every stage, while castles and their summed lives
// may stay level between neighbours. The last level must still have more than three times the
// lives of the first.
TEST_F(Campaign, EachLevelIsFoughtOnItsOwnMapAndLaterOnesAreHarder) {
  // Starting from 0 makes the strict comparison also require at least one defender on level 1.
  std::size_t lastDefenders = 0, lastCastles = 0;
  float lastStrength = 0, firstStrength = 0;
  for (int level : {1, 4, 7, 12}) {
    BattleHarness h;
    h.prefs.setInt("level_goblin", level);
    ASSERT_TRUE(h.load("battle"));
    h.step(2);
    for (int n = 1; n <= 12; ++n) {
      EXPECT_EQ(shown(h, "/Level maps/Level " + std::to_string(n)), n == level)
          << "level " << level << ", map " << n;
    }
    const std::size_t defenders = h.engine.scene().findAllWithTag("Enemy").size();
    const std::size_t castles = h.engine.scene().findAllWithTag("Enemy Castle").size();
    float strength = 0;
    for (engine::GameObject* o : h.engine.scene().findAllWithTag("Enemy Castle"))
      strength += o->getComponent<battle::Castle>()->lives;
    EXPECT_GT(defenders, lastDefenders) << level;
    EXPECT_GE(castles, lastCastles) << level;
    EXPECT_GE(strength, lastStrength) << level;
    if (level == 1) firstStrength = strength;
    lastDefenders = defenders, lastCastles = castles, lastStrength = strength;
  }
  EXPECT_GE(lastCastles, 7u) << "three castles and the stores of level 12's pools";
  EXPECT_GT(lastStrength, 3 * firstStrength);
}

TEST_F(Campaign, AVictoryOpensTheNextLevelOncePaysThePrizeAndShowsTheLoot) {
  open(5);
  EXPECT_EQ(text(g, "/Loot left/Gold"), "1000");
  g.prefs.setInt("ganhoumoeda", 250);  // as the units' looting leaves it
  // Read before the win, so that the later checks see only the prize. The 250 shown as loot adds
  // nothing to moeda here: it rises by 100 alone.
  const int gold = g.i("moeda"), elixir = g.i("elixir");
  destroyAll();
  g.run(2.6);
  ASSERT_TRUE(shown(g, "/Battle HUD/Victory panel"));
  EXPECT_EQ(g.i("level_geral_campanha"), 6);
  EXPECT_EQ(text(g, "/Battle HUD/Victory panel/Loot/Gold"), "250");
  EXPECT_TRUE(shown(g, "/Battle HUD/Victory panel/Reward"));
  g.run(0.5);
  EXPECT_EQ(g.i("moeda"), gold + 100);
  EXPECT_EQ(g.i("elixir"), elixir + 100);
  EXPECT_EQ(g.i("somahero"), 0);
  // Keeps the panel up for a while longer: a reward given again on a later frame would push the
  // level past 6.
  g.run(3.0);
  EXPECT_EQ(g.i("level_geral_campanha"), 6) << "paid once";
  EXPECT_EQ(g.i("trofeu"), 0) << "no trophies in the campaign";
  ASSERT_TRUE(g.press("/Battle HUD/Victory panel/Return"));
  g.step();
  EXPECT_EQ(g.engine.scene().name(), "load_gameplay");
}

TEST_F(Campaign, ADefeatOpensNothing) {
  open(2);
  // Losing the player's own castle ends the battle as a defeat. The loot is still shown, but the
  // highest open level stays at 2.
  g.castle("Player castle").lives = 0;
  g.run(2.6);
  ASSERT_TRUE(shown(g, "/Battle HUD/Game over panel"));
  EXPECT_TRUE(shown(g, "/Battle HUD/Game over panel/Loot"));
  EXPECT_FALSE(shown(g, "/Battle HUD/Victory panel"));
  EXPECT_EQ(g.i("level_geral_campanha"), 2);
}

/// The path of the shown screen widget that a press at `p` (pixels from the bottom left)
/// reaches: of those that take the pointer there, the one drawn last, as in the window.
std::string topmostAt(BattleHarness& g, glm::vec2 p) {
  const float w = static_cast<float>(g.engine.screenWidth());
  const float h = static_cast<float>(g.engine.screenHeight());
  std::string top;
  // The objects come in drawing order, so each later match replaces the earlier one and the last
  // to remain is on top. The result is empty when nothing there takes the pointer.
  for (const engine::GameObject* o : g.engine.scene().objectsInOrder()) {
    const auto* rect = o->getComponent<engine::UiRect>();
    if (!o->activeInHierarchy() || !rect) continue;
    const auto* image = o->getComponent<engine::UiImage>();
    // An image with an alpha of 0.02 or less lets the press through to what lies below, but a
    // button takes it whatever its image looks like.
    const bool takes = (image && image->color.a > 0.02f) || o->getComponent<engine::UiButton>();
    // Screen rects count y from the top and p counts it from the bottom, so y is flipped: on a
    // screen 600 high, a p.y of 100 is tested at 500.
    if (takes && rect->screenRect(w, h).contains({p.x, h - p.y})) top = o->path();
  }
  return top;
}

/// The centre of the widget at `path`, in pixels from the bottom left.
glm::vec2 centreOf(BattleHarness& g, const std::string& path) {
  const float w = static_cast<float>(g.engine.screenWidth());
  const float h = static_cast<float>(g.engine.screenHeight());
  const auto r = g.component<engine::UiRect>(path).screenRect(w, h);
  // Flips y back to count from the bottom: with h at 600, a rect at y 100 that is 40 high has its
  // centre at 600 - 120 = 480.
  return {r.x + r.w / 2, h - (r.y + r.h / 2)};
}

// Searching backwards from position 0 can match only at the very start, so this is a plain prefix
// test; `root` itself counts as under `root`.
bool under(const std::string& path, const std::string& root) {
  return path.rfind(root, 0) == 0;
}

// A higher index is drawn later, and so on top. An object that is not in the order gets the
// order's size, one past the last real index.
std::size_t drawIndex(BattleHarness& g, const std::string& path) {
  const auto& order = g.engine.scene().objectsInOrder();
  return static_cast<std::size_t>(
      std::find(order.begin(), order.end(), g.engine.scene().findByPath(path)) - order.begin());
}

// What is left to loot draws under the start and end panels, which take the presses over it;
// the victory panel is on top everywhere on its face, its way back included. The online skip
// takes presses over the start panel, whose hint offers it.
TEST(BattleScreens, TheStartAndEndPanelsDrawOverTheLootStripAndTakeThePressesThere) {
  for (const auto& [scene, strip] : std::vector<std::pair<std::string, std::string>>{
           {"battle", "/Loot left"}, {"BattleOn", "/Online HUD/Loot left"}}) {
    SCOPED_TRACE(scene);
    BattleHarness g;
    newGame(g);
    // Level 0 with modoonline 1 sets up an online battle; level 1 with modoonline 0 sets up the
    // first campaign battle.
    g.prefs.setInt("level_goblin", scene == "battle" ? 1 : 0);
    g.prefs.setInt("modoonline", scene == "battle" ? 0 : 1);
    g.prefs.setInt("moeda", 500);
    ASSERT_TRUE(g.load(scene));
    g.step(2);
    ASSERT_TRUE(shown(g, strip));
    for (const char* panel :
         {"/Battle HUD/Start panel", "/Battle HUD/Victory panel", "/Battle HUD/Game over panel"})
      EXPECT_LT(drawIndex(g, strip), drawIndex(g, panel)) << panel;
    // The same point is tested twice: before the start the panel must take the press there, and
    // during the battle the strip itself must.
    const glm::vec2 stripCentre = centreOf(g, strip);
    EXPECT_TRUE(under(topmostAt(g, stripCentre), "/Battle HUD/Start panel"))
        << topmostAt(g, stripCentre);
    if (scene == "BattleOn") {  // the start panel's hint offers the skip: it takes presses there
      EXPECT_EQ(topmostAt(g, centreOf(g, "/Next opponent")), "/Next opponent");
    }

    ASSERT_TRUE(g.press("/Battle HUD/Start panel/Start"));
    // Gives the start panel time to go away; until then it would still take the press over the
    // strip.
    g.step(40);
    EXPECT_TRUE(under(topmostAt(g, stripCentre), strip)) << "the strip shows during the battle";
    for (engine::GameObject* o : g.engine.scene().findAllWithTag("Enemy Castle"))
      o->getComponent<battle::Castle>()->lives = 0;
    g.run(2.6);
    const std::string panel = "/Battle HUD/Victory panel";
    ASSERT_TRUE(shown(g, panel));
    const float w = static_cast<float>(g.engine.screenWidth());
    const float h = static_cast<float>(g.engine.screenHeight());
    const auto r = g.component<engine::UiRect>(panel).screenRect(w, h);
    // The panel's four corners, 4 pixels in from its edges and with y counted from the bottom, to
    // find anything drawn over its face.
    for (const glm::vec2 p :
         {glm::vec2(r.x + 4, h - r.y - 4), glm::vec2(r.x + r.w - 4, h - r.y - 4),
          glm::vec2(r.x + 4, h - r.y - r.h + 4), glm::vec2(r.x + r.w - 4, h - r.y - r.h + 4)})
      EXPECT_TRUE(under(topmostAt(g, p), panel)) << p.x << "," << p.y << ": " << topmostAt(g, p);
    EXPECT_EQ(topmostAt(g, centreOf(g, "/Battle HUD/Victory panel/Return")),
              "/Battle HUD/Victory panel/Return");
  }
}

/// The shipped online battle, entered from the village with `gold` left after paying.
class Online : public testing::Test {
 protected:
  // Level 0 with modoonline 1 makes this an online battle, and the 20 trophies are the base the
  // win is measured from. The run at the end lets the opponent and the stores be set up before a
  // test reads them.
  void open(int gold) {
    newGame(g);
    g.prefs.setInt("level_goblin", 0);
    g.prefs.setInt("modoonline", 1);
    g.prefs.setInt("moeda", gold);
    g.prefs.setInt("trofeu", 20);
    ASSERT_TRUE(g.load("BattleOn"));
    g.run(0.3);
  }
  // Adds up what the two gold stores hold. Reading it from the scene keeps the tests free of fixed
  // store amounts.
  int storeSum() {
    int sum = 0;
    for (const char* p : {"/Gold store", "/Gold store 2"})
      sum += g.component<battle::saque>(p).valor;
    return sum;
  }
  BattleHarness g;
};

TEST_F(Online, TheOpponentIsNamedAndItsStoresFillThePool) {
  open(100);
  EXPECT_FALSE(g.s("usuario").empty());
  EXPECT_EQ(text(g, "/Online HUD/Opponent/Name"), g.s("usuario"));
  // The stores add to the pool instead of replacing it, so what was there before the load stays in
  // the sum.
  EXPECT_EQ(g.i("saque_moeda"), 400 + storeSum()) << "the new game left 400 in the pool";
  EXPECT_EQ(text(g, "/Online HUD/Loot left/Gold"), std::to_string(g.i("saque_moeda")));
}

TEST_F(Online, ASkipPaysEmptiesThePoolsAndDrawsAnotherOpponent) {
  open(50);
  ASSERT_TRUE(g.press("/Next opponent"));
  EXPECT_EQ(g.i("moeda"), 0);
  g.run(0.15);
  // The scene loads again under its own name, so this shows only that the skip did not lead to the
  // village. The pool below shows that the old amounts are gone.
  ASSERT_EQ(g.engine.scene().name(), "BattleOn");
  g.run(0.3);
  EXPECT_EQ(g.i("saque_moeda"), storeSum()) << "only the new stores' amounts";
  ASSERT_TRUE(g.press("/Next opponent"));
  g.step();
  EXPECT_EQ(g.engine.scene().name(), "load_gameplay") << "no gold left: back to the village";
}

TEST_F(Online, AWonOnlineBattlePaysTrophies) {
  open(0);
  ASSERT_TRUE(g.press("/Battle HUD/Start panel/Start"));
  g.step(40);
  for (engine::GameObject* o : g.engine.scene().findAllWithTag("Enemy Castle"))
    o->getComponent<battle::Castle>()->lives = 0;
  g.run(2.6);
  ASSERT_TRUE(shown(g, "/Battle HUD/Victory panel"));
  // A win pays 12 trophies on top of the 20 from open(). The check after the longer run makes sure
  // they are paid once.
  EXPECT_EQ(g.i("trofeu"), 32);
  EXPECT_EQ(g.i("level_geral_campanha"), 1) << "no campaign reward online";
  g.run(2.0);
  EXPECT_EQ(g.i("trofeu"), 32);
}

}  // namespace
