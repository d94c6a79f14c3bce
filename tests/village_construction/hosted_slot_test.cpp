// A building slot hosted as the village scene hosts it (see sample2timer.h): the building
// component, its display, the countdown and the marker on the slot's root, with relative
// references. One upgrade runs from the tap to completion, and the finished building stays
// quiet while another building uses the builder.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "support/game_harness.h"
#include "village/producers/producer.h"

namespace {

const char* kSlot = R"({"objects": [
  {"name": "Gold Mine 2", "components": [
     {"type": "goldmine", "tipo": 2},
     {"type": "ger_building", "tipo": 2, "base1": "@./Base", "setaverde": "@./Seta",
      "pronto": "@./Pronto", "progresso": "@./Obra", "scriptgold": "@."},
     {"type": "Sample2timer", "tipo": 2, "tipo2": 1002, "tempo1": "@./Obra/Tempo 1",
      "tempo2": "@./Obra/Tempo 2", "barrasobe": "@./Obra/Barra", "efeitoevoluir": "@./Efeito"},
     {"type": "tagReforma", "tipo": 2, "progress": "@./Marcador"}],
   "children": [
     {"name": "Base", "scale": 4}, {"name": "Pronto"},
     {"name": "Obra", "children": [{"name": "Tempo 1", "textMesh": {}},
                                   {"name": "Tempo 2", "textMesh": {}},
                                   {"name": "Barra", "image": {}}]},
     {"name": "Seta", "active": false}, {"name": "Efeito", "active": false},
     {"name": "Marcador", "tag": "completed", "active": false}]}]})";

class HostedSlot : public testing::Test {
 protected:
  HostedSlot() { engine::setLogToStderr(false); }
  ~HostedSlot() override { engine::setLogToStderr(true); }
  bool shown(const char* child) {
    return game.get(std::string("/Gold Mine 2/") + child).activeSelf();
  }

  testing_support::GameHarness game;
};

TEST_F(HostedSlot, UpgradeRunsUnderTheScaffoldAndCompletes) {
  game.prefs.setInt("nivel2", 2);
  game.prefs.setInt("build2", 2);
  game.prefs.setInt("construtor1", 1);
  game.prefs.setInt("construtor2", 1);
  game.prefs.setInt("elixir", 5000);
  game.prefs.setInt("temevolucao1", 1);
  game.loadJson(kSlot);
  game.step(2);
  EXPECT_FALSE(shown("Obra"));
  EXPECT_TRUE(shown("Pronto"));

  game.component<village::goldmine>("Gold Mine 2").upgrade();  // level 2: 300 elixir, 300 s
  ASSERT_EQ(game.i("build2"), 1);
  game.step();
  EXPECT_TRUE(shown("Obra"));
  EXPECT_TRUE(shown("Pronto"));
  EXPECT_TRUE(shown("Marcador"));
  EXPECT_EQ(game.get("/Gold Mine 2/Marcador").tag(), "progress1");
  EXPECT_EQ(game.i("temevolucao1"), 2);
  game.run(299.0);
  EXPECT_EQ(game.i("nivel2"), 2);

  game.run(2.0);
  EXPECT_EQ(game.i("nivel2"), 3);
  EXPECT_EQ(game.i("build2"), 2);
  EXPECT_EQ(game.i("builder1"), 0);
  EXPECT_EQ(game.i("xp"), 20);
  EXPECT_FALSE(shown("Obra"));
  EXPECT_TRUE(shown("Efeito"));
  EXPECT_EQ(game.get("/Gold Mine 2/Marcador").tag(), "completed");
  game.run(5.1);
  EXPECT_FALSE(shown("Efeito"));  // hidden by its routine: the countdown's object stayed shown

  // Another building takes builder 1; the finished mine leaves it alone.
  game.prefs.setInt("builder1", 1);
  game.run(30.0);
  EXPECT_EQ(game.i("builder1"), 1);
  EXPECT_EQ(game.i("nivel2"), 3);
}

TEST_F(HostedSlot, NewMineIsBuiltAtOnceWhenItsSlotIsShown) {
  game.loadJson(kSlot);
  game.get("/Gold Mine 2").setActive(false);  // not bought yet
  game.step(10);
  EXPECT_EQ(game.i("build2"), 0);
  game.get("/Gold Mine 2").setActive(true);  // bought
  game.step();
  EXPECT_EQ(game.i("build2"), 2);
  EXPECT_EQ(game.i("nivel2"), 1);
  EXPECT_EQ(game.i("xp"), 10);
  game.step();
  EXPECT_FALSE(shown("Obra"));
  EXPECT_TRUE(shown("Pronto"));
}

}  // namespace
