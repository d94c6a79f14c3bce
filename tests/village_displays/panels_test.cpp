// The building panel's content switch, the barracks info panel and its elixir upgrade, and
// the tutorial hint.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/registry.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "support/game_harness.h"
#include "village/displays/gerenciatelainfo.h"

namespace {

// ---- content switch --------------------------------------------------------------------

/// The content objects the switch scene sets (a sample of every kind, hidden at first).
const std::vector<std::string> kContentFields = {
    "mine1",         "mine3",        "elixir1", "elixir7",     "hut",
    "goldstorage4",  "cannon29",     "camp2",   "barrack1",    "barrack4",
    "supercannon47", "dragonfire50", "tesla64", "multibomb91", "townhall"};

// Each name serves as both the field name and the object name, so a test can find the object of a
// field as "/" plus that name. Every piece begins with a comma because it follows the "type" entry
// or the Panel object.
std::string contentScene() {
  std::string fields, objects;
  for (const std::string& f : kContentFields) {
    fields += ", \"" + f + "\": \"@/" + f + "\"";
    objects += ", {\"name\": \"" + f + "\", \"active\": false}";
  }
  return R"({"objects": [{"name": "Panel", "components": [{"type": "gerenciar_coletores")" +
         fields + "}]}" + objects + "]}";
}

struct ContentCase {
  int building;
  const char* shown;  ///< the one content object shown; "" for none
};

void PrintTo(const ContentCase& c, std::ostream* os) {
  *os << "building " << c.building;
}

class ContentSwitch : public testing::TestWithParam<ContentCase> {};

TEST_P(ContentSwitch, ShowsExactlyTheTouchedBuildingsContent) {
  testing_support::GameHarness game;
  game.loadJson(contentScene());
  // Building 1 is shown first, so the next frame has to hide mine1 as well as show the new
  // content. A switch that only turned things on would fail here.
  game.prefs.setInt("building", 1);
  game.step();
  game.prefs.setInt("building", GetParam().building);
  game.step();
  for (const std::string& f : kContentFields) {
    // Compares text, not pointers. An empty expected name equals none of the fields, so every
    // object must then be hidden.
    EXPECT_EQ(game.get("/" + f).activeSelf(), f == GetParam().shown) << f;
  }
}

// Mines, collectors, storages, camps and barracks count from 1 within their kind: 14 is elixir7
// (14 - 7) and 43 is barrack4 (43 - 39). Later kinds use the building id itself, as in cannon29.
// The sampled hut ids share one object, and 0, 24 and 95 show nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentSwitch,
    testing::Values(ContentCase{1, "mine1"}, ContentCase{3, "mine3"}, ContentCase{8, "elixir1"},
                    ContentCase{14, "elixir7"}, ContentCase{15, "hut"}, ContentCase{17, "hut"},
                    ContentCase{19, "hut"}, ContentCase{23, "goldstorage4"}, ContentCase{24, ""},
                    ContentCase{29, "cannon29"}, ContentCase{37, "camp2"},
                    ContentCase{40, "barrack1"}, ContentCase{43, "barrack4"},
                    ContentCase{47, "supercannon47"}, ContentCase{50, "dragonfire50"},
                    ContentCase{64, "tesla64"}, ContentCase{91, "multibomb91"}, ContentCase{95, ""},
                    ContentCase{100, "townhall"}, ContentCase{0, ""}),
    [](const testing::TestParamInfo<ContentCase>& i) {
      // GoogleTest needs a unique name for each case, so an id may appear only once in the list
      // above.
      return "Building" + std::to_string(i.param.building);
    });

TEST(ContentSwitch, EveryContentObjectIsReflectedByItsName) {
  const engine::ComponentType* type =
      engine::ComponentRegistry::global().find("gerenciar_coletores");
  // Stops the test here, since the lookups below dereference the pointer.
  ASSERT_NE(type, nullptr);
  std::vector<std::string> names;
  for (int i = 1; i <= 7; ++i) names.push_back("mine" + std::to_string(i));
  for (int i = 1; i <= 7; ++i) names.push_back("elixir" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) {
    names.push_back("goldstorage" + std::to_string(i));
    names.push_back("elixirstorage" + std::to_string(i));
    names.push_back("camp" + std::to_string(i));
    names.push_back("barrack" + std::to_string(i));
  }
  // The id ranges include both ends: {29, 35} stands for the seven fields cannon29 to cannon35.
  const std::pair<const char*, std::pair<int, int>> numbered[] = {
      {"cannon", {29, 35}},     {"supercannon", {44, 48}},  {"dragonfire", {49, 50}},
      {"airdefense", {51, 54}}, {"superdefense", {55, 60}}, {"archertower", {61, 63}},
      {"tesla", {64, 67}},      {"tower", {68, 74}},        {"wizard", {75, 78}},
      {"bomb", {79, 86}},       {"multibomb", {87, 91}}};
  for (const auto& [prefix, ids] : numbered) {
    for (int id = ids.first; id <= ids.second; ++id) names.push_back(prefix + std::to_string(id));
  }
  names.push_back("hut");
  names.push_back("townhall");
  for (const std::string& n : names) EXPECT_NE(type->field(n), nullptr) << n;
  // The names above are distinct: 30 counted within their kind, 55 numbered by id, and 2 single
  // ones, 87 in all. With every name found and the totals equal, the type can have no extra field.
  EXPECT_EQ(type->fields.size(), names.size());
}

// ---- barracks panel --------------------------------------------------------------------

const char* kBarracksPanel = R"({"objects": [
  {"name": "Panel", "components": [{"type": "gerenciatelainfo",
     "heros": ["h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h10", "h11", "h12",
               "h13"],
     "botao1": "@/Panel/B1", "botao2": "@/Panel/B2", "botao3": "@/Panel/B3",
     "botao4": "@/Panel/B4", "hitpointtx": "@/Panel/Hit points", "barra": "@/Panel/Bar",
     "custotx": "@/Panel/Price", "niveltx": "@/Panel/Next level", "basehero": "@/Panel/Picture",
     "embreve": "@/Panel/Soon", "tempotreino": "@/Panel/Training time",
     "telabloqueio": "@/Panel/Lock", "elixiraviso": "@/Panel/Elixir short"}],
   "children": [
     {"name": "B1"}, {"name": "B2"}, {"name": "B3"}, {"name": "B4"},
     {"name": "Hit points", "text": {}}, {"name": "Bar", "slider": {}},
     {"name": "Price", "text": {}}, {"name": "Next level", "text": {}},
     {"name": "Picture", "image": {}}, {"name": "Soon"}, {"name": "Training time"},
     {"name": "Lock"}, {"name": "Elixir short", "active": false}]}]})";

// Loads the panel with barracks 41 selected. SetUp stores the prefs before the scene, and a test
// may overwrite them before its first frame. Logging to stderr stays off until the fixture is
// destroyed.
class BarracksPanel : public testing::Test {
 protected:
  BarracksPanel() { engine::setLogToStderr(false); }
  ~BarracksPanel() override { engine::setLogToStderr(true); }

  /// Barracks 41 at level 3 selected, 4 troop kinds unlocked, slot 1 existing and free.
  void SetUp() override {
    game.prefs.setInt("building", 41);
    game.prefs.setInt("nivel41", 3);
    game.prefs.setInt("hitpoint41", 330);
    game.prefs.setInt("custoevolucao41", 5000);
    game.prefs.setFloat("tempobuild41", 7200.0f);
    game.prefs.setInt("heroblock", 4);
    game.prefs.setInt("elixir", 9000);
    game.prefs.setInt("construtor1", 1);
    game.prefs.setInt("build41", 2);
    game.loadJson(kBarracksPanel);
  }
  // Returns the live component, so fields read through it reflect the latest frame.
  village::gerenciatelainfo& panel() { return game.component<village::gerenciatelainfo>("Panel"); }
  const std::string& text(const char* name) {
    return game.get(std::string("/Panel/") + name).getComponent<engine::UiText>()->text;
  }
  bool shown(const char* name) { return game.get(std::string("/Panel/") + name).activeSelf(); }
  // Calls the method by its reflected name with no argument, so renaming upgrade2 breaks these
  // tests at run time, not when compiling.
  void upgrade() { engine::invokeMethod(panel(), "upgrade2", std::nullopt); }

  testing_support::GameHarness game;
};

TEST_F(BarracksPanel, ShowsTheSelectedBarracksFromThePreviousFramesReads) {
  game.step();
  // Frame 1 read the selection last: nothing of barracks 41 is shown yet.
  EXPECT_EQ(text("Hit points"), "0 + 0");
  // The buttons start active in the scene, so a hidden B2 shows that the panel already ran but did
  // not yet know the selection.
  EXPECT_FALSE(shown("B2"));
  // Later frames use the selection that frame 1 read, and the values of barracks 41 reach the
  // texts.
  game.step(3);
  EXPECT_EQ(text("Hit points"), "330 + 370");
  const engine::UiSlider* bar = game.get("/Panel/Bar").getComponent<engine::UiSlider>();
  EXPECT_FLOAT_EQ(bar->value, 330.0f);
  EXPECT_FLOAT_EQ(bar->maxValue, 900.0f);
  EXPECT_EQ(text("Price"), "5000");
  // The stored level is 3 and the panel shows the level that the upgrade leads to, 3 + 1.
  EXPECT_EQ(text("Next level"), "4");
  EXPECT_EQ(game.get("/Panel/Picture").getComponent<engine::UiImage>()->sprite, "h4");
  EXPECT_FLOAT_EQ(panel().tempobuild, 7200.0f);
  EXPECT_EQ(panel().proximahp, 4);
  EXPECT_FALSE(shown("B1"));
  // Barracks ids run from 40 to 43, so 41 is the second one and only the second button stays
  // visible.
  EXPECT_TRUE(shown("B2"));
  EXPECT_FALSE(shown("B3"));
  EXPECT_FALSE(shown("B4"));
}

TEST_F(BarracksPanel, TrainingTimeShowsWhileATroopKindWaitsForThisLevel) {
  // The first frame only picks up the selection, so two are needed before the level of barracks 41
  // counts.
  game.step(2);
  EXPECT_FALSE(shown("Soon"));  // level 3 < 4 kinds unlocked
  EXPECT_TRUE(shown("Training time"));
  // Now the level equals the number of unlocked kinds. 3 < 3 is false, so the two objects swap
  // within one frame.
  game.prefs.setInt("heroblock", 3);
  game.step();
  EXPECT_TRUE(shown("Soon"));
  EXPECT_FALSE(shown("Training time"));
}

// Prefs to store before the tap, with the expected outcome. Slots not listed in busy have no
// "builder" key and read as 0.
struct UpgradeCase {
  const char* name;
  std::vector<int> busy;  ///< slots whose "builder"+N is 1
  int elixir;
  int build;      ///< "build41" before the tap
  int slotTaken;  ///< 0: the upgrade does not start
  bool notice;    ///< the elixir-short notice shows
};

void PrintTo(const UpgradeCase& c, std::ostream* os) {
  *os << c.name;
}

// BarracksPanel is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BarracksUpgrade : public BarracksPanel, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(BarracksUpgrade, TakesTheFirstIdleSlotAndPaysElixir) {
  const UpgradeCase& c = GetParam();
  for (int n : c.busy) game.prefs.setInt("builder" + std::to_string(n), 1);
  game.prefs.setInt("elixir", c.elixir);
  game.prefs.setInt("build41", c.build);
  // The price must be known before the tap. The first frame reads the selection and the second
  // reads the cost of barracks 41.
  game.step(2);
  upgrade();
  // Lock starts active in the scene, so it must have been hidden in every case, including the
  // refused ones.
  EXPECT_FALSE(shown("Lock"));
  EXPECT_EQ(shown("Elixir short"), c.notice);
  // The panel leaves this key unwritten even when all five slots are busy.
  EXPECT_FALSE(game.prefs.has("nobuilder"));
  if (c.slotTaken != 0) {
    EXPECT_EQ(panel().construtor, c.slotTaken);
    // Stores the number of the slot taken, not a plain flag, so the building can be traced to its
    // builder.
    EXPECT_EQ(game.i("construindo41"), c.slotTaken);
    EXPECT_EQ(game.i("builder" + std::to_string(c.slotTaken)), 1);
    // 5000 is the "custoevolucao41" value stored in SetUp; change both together.
    EXPECT_EQ(game.i("elixir"), c.elixir - 5000);
    EXPECT_EQ(game.i("build41"), 1);
  } else {
    EXPECT_EQ(game.i("construindo41"), 0);
    EXPECT_EQ(game.i("elixir"), c.elixir);
    EXPECT_EQ(game.i("build41"), c.build);
    // A refused upgrade must leave all five slots as they were, so that no builder is reserved
    // without work.
    for (int n = 1; n <= 5; ++n) {
      const bool wasBusy = std::find(c.busy.begin(), c.busy.end(), n) != c.busy.end();
      EXPECT_EQ(game.i("builder" + std::to_string(n)), wasBusy ? 1 : 0) << n;
    }
  }
}

// The second row takes slot 2 although only "construtor1" is set, so the choice looks at the busy
// flags alone. 5000 is just enough and leaves 0, while 4999 is refused with the notice. A running
// upgrade or five busy slots stop the tap without any notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarracksUpgrade,
    testing::Values(UpgradeCase{"FirstSlotFree", {}, 9000, 2, 1, false},
                    UpgradeCase{"SecondSlotEvenWithOneHut", {1}, 9000, 2, 2, false},
                    UpgradeCase{"FirstIdleAfterTwoBusy", {1, 2, 4}, 5000, 2, 3, false},
                    UpgradeCase{"AllBusyStopsSilently", {1, 2, 3, 4, 5}, 9000, 2, 0, false},
                    UpgradeCase{"ShortOfElixirShowsTheNotice", {}, 4999, 2, 0, true},
                    UpgradeCase{"UpgradeAlreadyRunning", {1}, 9000, 1, 0, false}),
    [](const testing::TestParamInfo<UpgradeCase>& i) { return std::string(i.param.name); });

// ---- tutorial hint ---------------------------------------------------------------------

class TutorialHint : public testing::TestWithParam<int> {};

TEST_P(TutorialHint, ShowsWhileThePlayerOwnsNoneOfTheKind) {
  testing_support::GameHarness game;
  game.prefs.setInt("collector", GetParam());
  game.loadJson(R"({"objects": [
    {"name": "Hint", "components": [{"type": "checarbuilding", "tipopredio": "collector",
                                     "tutorial": "@/Arrow"}]},
    {"name": "Arrow", "active": false}]})");
  game.step();
  EXPECT_EQ(game.get("/Arrow").activeSelf(), GetParam() <= 0);
  // Moves the count to the other side of zero, so each case sees the arrow change: -1 and 0 become
  // 1, while 1 and 3 become 0.
  game.prefs.setInt("collector", GetParam() <= 0 ? 1 : 0);
  game.step();
  EXPECT_EQ(game.get("/Arrow").activeSelf(), GetParam() > 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, TutorialHint, testing::Values(-1, 0, 1, 3),
                         [](const testing::TestParamInfo<int>& i) {
                           // Test names cannot contain a minus sign, so -1 gets a word instead.
                           return i.param < 0 ? std::string("Negative")
                                              : "Owns" + std::to_string(i.param);
                         });

}  // namespace
