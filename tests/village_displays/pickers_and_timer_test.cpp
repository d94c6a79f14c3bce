// The random layout pickers and the time-limit display.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/ui.h"
#include "support/game_harness.h"
#include "village/displays/layout_pickers.h"
#include "village/displays/temporizador.h"

namespace {

/// `count` hidden objects "<prefix>0".."<prefix>N-1" and the JSON list referencing them.
struct HiddenList {
  std::string refs;
  std::string objects;
};

// Builds both texts from the same names so that they always match. For "A" and 2 the refs are
// "@/A0", "@/A1", each in quotes. The first ref has no comma because it opens a list; each object
// has one because it follows the picker.
HiddenList hiddenList(const std::string& prefix, int count) {
  HiddenList l;
  for (int i = 0; i < count; ++i) {
    const std::string name = prefix + std::to_string(i);
    l.refs += (i ? ", \"@/" : "\"@/") + name + "\"";
    l.objects += ", {\"name\": \"" + name + "\", \"active\": false}";
  }
  return l;
}

// Adds each object's own active flag as 0 or 1. Together with a check on the drawn object, a count
// of 1 proves that no other is shown.
int shownCount(testing_support::GameHarness& game, const std::string& prefix, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i) n += game.get("/" + prefix + std::to_string(i)).activeSelf();
  return n;
}

TEST(Gera, ShowsTheOneArrangementItDrew) {
  std::set<int> drawn;
  for (int run = 0; run < 40; ++run) {
    testing_support::GameHarness game;
    // The draw happens while the scene loads, so the seed must be set before that. Fixed seeds
    // from 1000 to 1039 make the runs repeatable.
    game.engine.random().reseed(1000 + static_cast<std::uint64_t>(run));
    const HiddenList l = hiddenList("Layout", 18);
    game.loadJson(
        R"({"objects": [{"name": "Picker", "components": [{"type": "gera", "basebuild": [)" +
        l.refs + "]}]}" + l.objects + "]}");
    const int escolha = game.component<village::gera>("Picker").escolha;
    // Stops the test on a bad draw, because the index is used next to build an object path.
    ASSERT_GE(escolha, 0);
    ASSERT_LT(escolha, 18);
    // Shown at creation already, and still the only one after the start.
    EXPECT_TRUE(game.get("/Layout" + std::to_string(escolha)).activeSelf());
    EXPECT_EQ(shownCount(game, "Layout", 18), 1);
    // Hiding the drawn object makes the start prove itself: it must show the same entry again, and
    // a second draw would reveal another one.
    game.get("/Layout" + std::to_string(escolha)).setActive(false);
    game.step();
    EXPECT_TRUE(game.get("/Layout" + std::to_string(escolha)).activeSelf());
    EXPECT_EQ(shownCount(game, "Layout", 18), 1);
    drawn.insert(escolha);
  }
  // The seeds are fixed, so this cannot fail by chance. Forty draws among 18 entries should give
  // far more than 8 different ones.
  EXPECT_GT(drawn.size(), 8u);  // the draw is not stuck on a few entries
}

// The list is empty, so any draw from 0 to 17 lies beyond its end. The load and the frame must
// still complete, and the drawn value is kept.
TEST(Gera, ShortListShowsNothingForADrawBeyondIt) {
  testing_support::GameHarness game;
  game.loadJson(
      R"({"objects": [{"name": "Picker", "components": [{"type": "gera", "basebuild": []}]}]})");
  game.step();
  EXPECT_LT(game.component<village::gera>("Picker").escolha, 18);
}

TEST(Gestor, ShowsOneEntryOfEachListDrawnIndependently) {
  std::set<int> firsts;
  bool listsDiffer = false;
  for (int run = 0; run < 30; ++run) {
    testing_support::GameHarness game;
    game.engine.random().reseed(77 + static_cast<std::uint64_t>(run));
    const HiddenList a = hiddenList("A", 21), b = hiddenList("B", 21), c = hiddenList("C", 21);
    game.loadJson(
        R"({"objects": [{"name": "Picker", "components": [{"type": "gestor", "predio1": [)" +
        a.refs + "], \"predio2\": [" + b.refs + "], \"predio3\": [" + c.refs + "]}]}" + a.objects +
        b.objects + c.objects + "]}");
    const village::gestor& g = game.component<village::gestor>("Picker");
    for (int p : {g.padrao1, g.padrao2, g.padrao3}) {
      ASSERT_GE(p, 0);
      ASSERT_LT(p, 21);
    }
    EXPECT_TRUE(game.get("/A" + std::to_string(g.padrao1)).activeSelf());
    EXPECT_TRUE(game.get("/B" + std::to_string(g.padrao2)).activeSelf());
    EXPECT_TRUE(game.get("/C" + std::to_string(g.padrao3)).activeSelf());
    // One entry of each list was just found active, so a total of 3 leaves no room for a second
    // one in any list.
    EXPECT_EQ(shownCount(game, "A", 21) + shownCount(game, "B", 21) + shownCount(game, "C", 21), 3);
    firsts.insert(g.padrao1);
    // A single run with unequal draws is enough. If one draw served all three lists, this would
    // stay false through all 30 runs.
    listsDiffer = listsDiffer || g.padrao1 != g.padrao2 || g.padrao2 != g.padrao3;
  }
  EXPECT_GT(firsts.size(), 8u);
  EXPECT_TRUE(listsDiffer);
}

// ---- time-limit display ----------------------------------------------------------------

std::string timerScene(float gameTimer) {
  // to_string writes the limit in plain decimal form, such as 90.000000 or -5.000000, which JSON
  // accepts as a number.
  return R"({"objects": [
    {"name": "Timer", "components": [{"type": "temporizador", "gameTimer": )" +
         std::to_string(gameTimer) + R"(, "tempotx": "@/Box/Label", "caixa": "@/Box"}]},
    {"name": "Box", "children": [{"name": "Label", "text": {}}]}]})";
}

const std::string& label(testing_support::GameHarness& game) {
  return game.get("/Box/Label").getComponent<engine::UiText>()->text;
}

TEST(Temporizador, CountsDownInWholeSecondsRoundedUp) {
  testing_support::GameHarness game;
  game.loadJson(timerScene(90.0f));
  game.step();
  EXPECT_EQ(label(game), "01 : 30");
  // About 89.5 s remain, which rounds up to 90, so the label does not change yet.
  game.run(0.5);
  EXPECT_EQ(label(game), "01 : 30");
  // After about 4.5 s in total, some 85.5 s remain; rounded up that is 86, or 1 minute and 26
  // seconds.
  game.run(4.0);
  EXPECT_EQ(label(game), "01 : 26");
  const village::temporizador& t = game.component<village::temporizador>("Timer");
  EXPECT_FLOAT_EQ(t.minutes, 1.0f);
  EXPECT_FLOAT_EQ(t.seconds, 26.0f);
  // Runs only the time still missing to 89.5 s, so the frames already stepped are not counted
  // twice. The last half second rounds up to 1.
  game.run(89.5 - game.engine.time().timeSinceLevelLoad);
  EXPECT_EQ(label(game), "00 : 01");
  EXPECT_TRUE(game.get("/Box").activeSelf());
}

TEST(Temporizador, RunsOutAtTheLimit) {
  testing_support::GameHarness game;
  game.loadJson(timerScene(90.0f));
  game.run(89.5);
  EXPECT_EQ(label(game), "00 : 01");
  while (game.engine.time().timeSinceLevelLoad < 90.0) game.step();
  // The final text has no spaces around the colon, unlike the running "00 : 01", so the expired
  // state can be told from a count of zero.
  EXPECT_EQ(label(game), "00:00");
  EXPECT_FALSE(game.get("/Box").activeSelf());
  EXPECT_EQ(game.component<village::temporizador>("Timer").remainingTime, "00:00");
}

TEST(Temporizador, WithoutALimitIsOutAtOnce) {
  // A zero and a negative limit both count as already used up: one frame is enough to write the
  // final text and hide the box.
  for (float limit : {0.0f, -5.0f}) {
    testing_support::GameHarness game;
    game.loadJson(timerScene(limit));
    game.step();
    EXPECT_EQ(label(game), "00:00");
    EXPECT_FALSE(game.get("/Box").activeSelf());
  }
}

}  // namespace
