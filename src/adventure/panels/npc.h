// The town's people: a name button over the person when the hero is near, a menu (Shop, Sell,
// Quest, Bye), the shop's goods, buying back the hero's items and the quests they give.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "adventure/items/item_types.h"
#include "adventure/panels/item_renderer.h"
#include "adventure/panels/quest_renderer.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

class PlayerManager;

/// A person of the town.
class NPC : public engine::Component {
 public:
  std::string skin;
  std::string Text = "NPC name";
  std::vector<engine::ObjectRef> Quest;  ///< objects carrying the quests it offers
  std::vector<int> ItemShopIndex;        ///< item indices it sells
  float DistanceAvirable = 3.0f;
  int npcState = 0;  ///< 0 closed, 1 menu, 2 shop, 3 sell, 4 quests
  glm::vec2 scrollPosition{0.0f};
  std::vector<ItemSlot> itemshopList;
  std::vector<engine::ComponentRef<QuestBase>> questList;
  ItemRenderer itemRenderer;
  engine::ComponentRef<PlayerManager> playerManage;
  QuestRenderer questRenderer;

  void start() override;
  void onGui(engine::Gui& gui) override;

  static void reflect(engine::Reflect<NPC>& r);

 private:
  /// The local hero (the object with PlayerManager), or nullptr.
  engine::GameObject* localHero() const;
  void openPanel(engine::Gui& gui, int state);
};

}  // namespace adventure
