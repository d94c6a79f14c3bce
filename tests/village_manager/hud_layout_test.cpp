// The shipped village HUD prefab: it loads, every piece lies on a 1280x720 screen, every
// button reaches an operation that exists, and the shop holds one card per building kind.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "village/catalogue/gecomprasoutros.h"
#include "village/construction/ger_comprahut.h"
#include "village/shop/game_billing_manager_example.h"
#include "village/shop/game_play_example.h"
#include "village/shop/ger_resource.h"
#include "village/shop/loja.h"
#include "village_manager/hud_prefab.h"

namespace {

using testing_support::GameHarness;

/// Every object of the HUD, depth first (inactive ones included).
void collect(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  // Pushes the object before its children, so the root is element 0 and a parent stands ahead of
  // everything below it.
  out.push_back(&o);
  for (engine::GameObject* c : o.children()) collect(*c, out);
}
std::vector<engine::GameObject*> allObjects(engine::GameObject& root) {
  std::vector<engine::GameObject*> out;
  collect(root, out);
  return out;
}

// Each test gets a fresh harness with one HUD already loaded. loadHud() runs only awake(), so a
// test that needs start() or a frame has to call g.step() itself.
class HudPrefab : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset is a static call, so it works on state shared between tests. It comes before the
    // load because loading runs awake() at once, and it is repeated in TearDown to leave nothing
    // for the next test.
    village::GameBillingManagerExample::reset();
    root = &hud_test::loadHud(g);
  }
  void TearDown() override { village::GameBillingManagerExample::reset(); }
  GameHarness g;
  engine::GameObject* root = nullptr;
};

TEST_F(HudPrefab, EveryRectangleLiesOnTheScreenAndInsideItsParent) {
  // The training panel waits below the screen until its clip slides it in: check it where
  // the clip leaves it.
  auto& training = g.get(hud_test::kHud + "/Training");
  // A top edge at 720 or more puts the whole panel under the 720-pixel screen. This has to be read
  // before the next line overwrites the position.
  ASSERT_GE(training.getComponent<engine::UiRect>()->position.y, 720.0f) << "parked off screen";
  training.getComponent<engine::UiRect>()->position = {20.0f, 20.0f};
  int rects = 0;
  for (engine::GameObject* o : allObjects(*root)) {
    auto* r = o->getComponent<engine::UiRect>();
    if (!r) {
      // A missing rectangle is recorded and the walk goes on, so one run reports every such
      // object.
      ADD_FAILURE() << o->path() << " has no screen rectangle";
      continue;
    }
    ++rects;
    auto s = r->screenRect(1280, 720);
    EXPECT_GE(s.x, 0) << o->path();
    EXPECT_GE(s.y, 0) << o->path();
    EXPECT_LE(s.x + s.w, 1280) << o->path();
    EXPECT_LE(s.y + s.h, 720) << o->path();
    // The HUD root has no parent and is held only to the screen bounds. For the others an edge may
    // touch the parent's edge: a child at x 0 with the parent's full width passes.
    if (o->parent()) {
      auto p = o->parent()->getComponent<engine::UiRect>()->screenRect(1280, 720);
      EXPECT_TRUE(s.x >= p.x && s.y >= p.y && s.x + s.w <= p.x + p.w && s.y + s.h <= p.y + p.h)
          << o->path() << " sticks out of its parent";
    }
  }
  // Without a lower bound the loop would also pass on a prefab that came up nearly empty.
  EXPECT_GT(rects, 100);
}

TEST_F(HudPrefab, EveryButtonCallReachesAComponentWithThatOperation) {
  int calls = 0;
  for (engine::GameObject* o : allObjects(*root)) {
    auto* b = o->getComponent<engine::UiButton>();
    if (!b) continue;
    // An empty onClick list counts as a failure, since the loop below would find nothing to
    // complain about.
    EXPECT_FALSE(b->onClick.empty()) << o->path() << " does nothing";
    for (const engine::BoundCall& c : b->onClick) {
      ++calls;
      engine::GameObject* target = c.target.get();
      ASSERT_NE(target, nullptr) << o->path();
      // The component is looked up by name through getComponentInChildren, so a call may aim at a
      // panel while the component sits on an object below it. Null here means the scene data names
      // a component that is not there, and the ASSERT stops before it is dereferenced.
      engine::Component* comp = target->getComponentInChildren(c.component);
      ASSERT_NE(comp, nullptr) << o->path() << " calls " << c.component << " on " << target->path();
      // Methods are bound by name from the prefab, so renaming an operation in C++ still compiles;
      // it shows up here as a null lookup.
      EXPECT_NE(comp->type()->method(c.method), nullptr) << o->path() << " " << c.method;
    }
  }
  EXPECT_GT(calls, 40);
}

TEST_F(HudPrefab, TheManagerGetsEveryHudPieceItOwns) {
  village::gerenciador& m = hud_test::manager(g);
  for (const engine::Ref<engine::UiText>* t :
       {&m.gematx, &m.moedatx, &m.elixirtx, &m.trofeustx, &m.leveltx, &m.xptx, &m.maxgoldtx,
        &m.maxelixirtx, &m.totalbuildertx, &m.tituloup, &m.tituloup2}) {
    // These references come from the prefab's data, not from code. Renaming or moving an object in
    // the HUD without updating its reference would leave one of them empty.
    EXPECT_NE(t->get(), nullptr);
  }
  for (const engine::Ref<engine::UiSlider>* s :
       {&m.slide_gold, &m.slide_elixir, &m.slide_gema, &m.slide_xp}) {
    EXPECT_NE(s->get(), nullptr);
  }
  for (const engine::ObjectRef* o : {&m.telaupgrade,
                                     &m.telaupgrade2,
                                     &m.tela_shop,
                                     &m.tela_shop_tesouro,
                                     &m.tela_shop_recurso,
                                     &m.tela_shop_decoracao,
                                     &m.tela_shop_exercito,
                                     &m.tela_shop_defesa,
                                     &m.tela_shop_escudo,
                                     &m.avisonogema,
                                     &m.telanobuider,
                                     &m.alertatreino,
                                     &m.UIgame,
                                     &m.telatreinamento,
                                     &m.telagema,
                                     &m.telaexercito,
                                     &m.teladesbloqueio,
                                     &m.telatreino,
                                     &m.telabatalha,
                                     &m.click}) {
    EXPECT_NE(o->get(), nullptr);
  }
  // Panels shown only on request start hidden.
  for (const engine::ObjectRef* o :
       {&m.telaupgrade, &m.telaupgrade2, &m.tela_shop, &m.avisonogema, &m.telanobuider,
        &m.alertatreino, &m.telagema, &m.telaexercito, &m.teladesbloqueio, &m.telabatalha}) {
    EXPECT_FALSE(o->get()->activeSelf()) << o->get()->path();
  }
}

TEST_F(HudPrefab, TheShopSellsEveryBuildingKindOnce) {
  // Maps a card's categoria to its path. emplace() keeps the first entry and returns false for a
  // second one, so a duplicate fails with the path of the later card.
  std::map<int, std::string> cards;
  engine::GameObject& shop = g.get(hud_test::kHud + "/Shop");
  for (engine::GameObject* o : allObjects(shop)) {
    auto* c = o->getComponent<village::gecomprasoutros>();
    if (!c) continue;
    EXPECT_TRUE(cards.emplace(c->categoria, o->path()).second)
        << "categoria " << c->categoria << " twice: " << o->path();
    // A sale has two screens to close, the shop and the tab. For "/Shop/Resources/Cards/Gold Mine"
    // the parent is Cards and the grandparent is Resources, which must be telaloja2.
    EXPECT_EQ(c->telaloja1.get(), &shop) << o->path();
    EXPECT_EQ(c->telaloja2.get(), o->parent()->parent()) << o->path() << " closes its tab";
    for (const engine::Ref<engine::UiText>* t :
         {&c->valorpode, &c->valornaopode, &c->totalbuilder, &c->tempotx}) {
      EXPECT_NE(t->get(), nullptr) << o->path();
    }
    EXPECT_NE(c->ativo.get(), nullptr);
    EXPECT_NE(c->desativo.get(), nullptr);
  }
  std::set<int> expected;
  // The kinds 1 to 19 without 6 make 18 expected cards. Comparing whole sets catches a missing
  // card as well as one with an unexpected categoria, so a new building kind needs a change here
  // too.
  for (int cat = 1; cat <= 19; ++cat) {
    if (cat != 6) expected.insert(cat);
  }
  std::set<int> got;
  for (const auto& [cat, path] : cards) got.insert(cat);
  EXPECT_EQ(got, expected);

  auto& hut =
      g.component<village::ger_comprahut>(hud_test::kHud + "/Shop/Resources/Cards/Builder's Hut");
  // The hut card runs on ger_comprahut instead of gecomprasoutros, so the loop above skips it and
  // its references are checked one by one.
  EXPECT_EQ(hut.telashop.get(), &shop);
  EXPECT_EQ(hut.telahut.get(), &g.get(hud_test::kHud + "/Shop/Resources"));
  EXPECT_NE(hut.totaltx.get(), nullptr);
  EXPECT_NE(hut.valorpode.get(), nullptr);
  EXPECT_NE(hut.valornaopode.get(), nullptr);
}

TEST_F(HudPrefab, ABuildingSaleClosesTheShopATenthOfASecondLater) {
  g.prefs.setInt("mine", 1);
  g.prefs.setInt("maxtotalmine", 2);
  g.prefs.setInt("elixir", 400);
  // The save is written before the first step, so start() and the first frame already see one mine
  // out of two and 400 elixir.
  g.step();
  hud_test::manager(g).chamarshop();
  ASSERT_TRUE(g.press(hud_test::kHud + "/Shop/Categories/Resources"));
  // The tab has only just become active; its cards need a frame before the count can be read.
  g.step();
  const std::string card = hud_test::kHud + "/Shop/Resources/Cards/Gold Mine";
  EXPECT_EQ(hud_test::text(g, card + "/Count"), "1/2");
  ASSERT_TRUE(g.press(card + "/Buy"));
  EXPECT_EQ(g.i("mine"), 2);
  // The mine costs 150 elixir: 400 - 150 = 250.
  EXPECT_EQ(g.i("elixir"), 250);
  // The screens close on a timer of 0.1 seconds, so 0.2 leaves room for the frame length.
  g.run(0.2);
  EXPECT_FALSE(hud_test::shown(g, hud_test::kHud + "/Shop/Resources"));
  EXPECT_FALSE(hud_test::shown(g, hud_test::kHud + "/Shop"));
}

TEST_F(HudPrefab, AHutSaleClosesTheShopToo) {
  g.prefs.setInt("hut", 1);
  // The second hut costs 250 gems, which leaves 300 - 250 = 50. Unlike the mine's maximum, the 5
  // in "1/5" appears without the test writing a key for it.
  g.prefs.setInt("gema", 300);
  g.step();
  hud_test::manager(g).chamarshop();
  ASSERT_TRUE(g.press(hud_test::kHud + "/Shop/Categories/Resources"));
  g.step();
  const std::string card = hud_test::kHud + "/Shop/Resources/Cards/Builder's Hut";
  EXPECT_EQ(hud_test::text(g, card + "/Count"), "1/5");
  ASSERT_TRUE(g.press(card + "/Buy"));
  EXPECT_EQ(g.i("hut"), 2);
  EXPECT_EQ(g.i("gema"), 50);
  g.run(0.2);
  EXPECT_FALSE(hud_test::shown(g, hud_test::kHud + "/Shop"));
}

TEST_F(HudPrefab, TheShopsOfGemsAndResourcesAreWired) {
  auto& res = g.component<village::ger_resource>(hud_test::kHud + "/Shop/Resources/Counters");
  EXPECT_EQ(res.tela.get(), &g.get(hud_test::kHud + "/Shop/Resources"));
  auto& offers = g.component<village::loja>(hud_test::kHud + "/Shop/Resources/Offers");
  EXPECT_EQ(offers.aviso.get(), &g.get(hud_test::kHud + "/Gem Warning"));
  auto& packs = g.component<village::GamePlayExample>(hud_test::kHud + "/Shop/Treasure/Gem Packs");
  EXPECT_EQ(packs.initBoundButtons.size(), 6u);
  EXPECT_NE(packs.coinsLable.get(), nullptr);
  EXPECT_EQ(packs.objectToDisableOnInit.size(), 1u);
  EXPECT_EQ(packs.objectToEnbaleOnInit.size(), 1u);
}

// SetUp has already built one HUD, so this load puts a second object tree of the same name beside
// it. loadHud() also throws when the document does not yield exactly one root, so that case is
// covered as well.
TEST_F(HudPrefab, ASecondHudInTheSameSceneLoadsToo) {
  // Scenes instantiate the HUD by value; the prefab holds no absolute references.
  EXPECT_NO_THROW(hud_test::loadHud(g));
}

}  // namespace
