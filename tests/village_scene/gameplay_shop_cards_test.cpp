// The shop of the real "gameplay" scene as a player meets it: every tab has its way back to
// the categories, every building card a picture and a currency icon beside its price, and a
// card at its limit says which town hall would allow another building.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui.h"
#include "village_scene.h"

namespace village_scene {
namespace {

const std::string kShop = "/Village HUD/Shop";

void openShop(GameHarness& g) {
  writeNewGame(g);
  g.prefs.setInt("tutorial1", 30);
  ASSERT_TRUE(g.load("gameplay"));
  g.run(1.0);
  ASSERT_TRUE(g.press("/Village HUD/UIgame/Shop Button"));
  g.step();
}

class ShopTab : public testing::TestWithParam<const char*> {};

TEST_P(ShopTab, ItsBackButtonReturnsToTheCategories) {
  GameHarness g;
  openShop(g);
  const std::string tab = kShop + "/" + GetParam();
  ASSERT_TRUE(g.press(kShop + "/Categories/" + GetParam()));
  g.step();
  ASSERT_TRUE(shown(g, tab));
  ASSERT_TRUE(g.press(tab + "/Back"));
  g.run(0.2);  // the resources tab closes a tenth of a second after its click
  EXPECT_FALSE(shown(g, tab));
  EXPECT_TRUE(shown(g, kShop + "/Categories")) << "back on the category page";
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, ShopTab,
                         testing::Values("Treasure", "Resources", "Decorations", "Army", "Defense",
                                         "Shields"));

TEST(GameplayShop, EveryBuildingCardHasAPictureAndACurrencyIconByItsPrice) {
  GameHarness g;
  openShop(g);
  int cards = 0;
  for (const char* tab : {"Army", "Defense", "Resources"}) {
    engine::GameObject& list = g.get(kShop + "/" + tab + "/Cards");
    for (engine::GameObject* card : list.children()) {
      ++cards;
      auto* picture = card->findChild("Picture");
      auto* icon = card->findChild("Price Icon");
      ASSERT_TRUE(picture && icon) << card->path();
      EXPECT_FALSE(picture->getComponent<engine::UiImage>()->sprite.empty()) << card->path();
      const std::string& sprite = icon->getComponent<engine::UiImage>()->sprite;
      EXPECT_TRUE(sprite == "gold" || sprite == "elixir" || sprite == "gem") << card->path();
    }
  }
  EXPECT_EQ(cards, 2 + 12 + 5);
  EXPECT_EQ(
      g.get(kShop + "/Defense/Cards/Cannon/Price Icon").getComponent<engine::UiImage>()->sprite,
      "gold");
  EXPECT_EQ(g.get(kShop + "/Army/Cards/Barrack/Price Icon").getComponent<engine::UiImage>()->sprite,
            "elixir");
}

struct LimitCase {
  const char* testName;
  const char* card;  ///< under the Defense tab
  const char* countKey;
  int townHall, owned;
  const char* says;
};
void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.testName;
}

class CardAtItsLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(CardAtItsLimit, SaysWhichTownHallAllowsMore) {
  const LimitCase& c = GetParam();
  GameHarness g;
  openShop(g);
  g.prefs.setInt("nivel100", c.townHall);
  g.prefs.setInt(c.countKey, c.owned);
  ASSERT_TRUE(g.press(kShop + "/Categories/Defense"));
  g.step(3);
  const std::string card = kShop + "/Defense/Cards/" + c.card;
  EXPECT_FALSE(shown(g, card + "/Buy"));
  ASSERT_TRUE(shown(g, card + "/Full"));
  EXPECT_EQ(g.component<engine::UiText>(card + "/Full").text, c.says);
}

INSTANTIATE_TEST_SUITE_P(
    GameplayScene, CardAtItsLimit,
    testing::Values(
        // Two cannons at town hall 1; the third comes with town hall 5.
        LimitCase{"CannonsAtTownHall1", "Cannon", "wp_cannon", 1, 2, "Needs Town Hall 5"},
        // None allowed yet: the first super cannon comes with town hall 4.
        LimitCase{"SuperCannonAtTownHall1", "Super Cannon", "wp_cannon2", 1, 0,
                  "Needs Town Hall 4"},
        // Every dragon fire the village can hold.
        LimitCase{"DragonFiresAtTheTop", "Dragon Fire", "wp_dragao", 10, 2, "Limit reached"}),
    [](const testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.testName); });

}  // namespace
}  // namespace village_scene
