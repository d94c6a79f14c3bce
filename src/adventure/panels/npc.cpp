// A person of the town: name button, menu, shop, sale and quests.
#include "adventure/panels/npc.h"

#include <glm/glm.hpp>

#include "adventure/controllers/markers.h"
#include "adventure/items/character_inventory.h"
#include "adventure/items/item_manager.h"
#include "adventure/quests/quest_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/scene.h"

namespace adventure {

// Runs a town person's conversation as a small state machine held in npcState. start resolves the
// goods and quests; onGui then draws the current state and moves to another on a press, on closing
// a panel or when the hero walks away. openPanel is the way from the menu to the shared item
// panel, used for both buying and selling, or to the quest panel.
QUILL_COMPONENT(NPC);

void NPC::reflect(engine::Reflect<NPC>& r) {
  r.field("skin", &NPC::skin)
      .field("Text", &NPC::Text)
      .field("Quest", &NPC::Quest)
      .field("ItemShopIndex", &NPC::ItemShopIndex)
      .field("DistanceAvirable", &NPC::DistanceAvirable)
      .field("npcState", &NPC::npcState);
}

void NPC::start() {
  // The shop's goods: the indices the item table holds, in order.
  itemshopList.clear();
  const ItemManager* table = scene().findFirst<ItemManager>();
  // The count of 0 makes ItemRenderer leave out the number on the icon, since it labels only
  // counts above 0. Without an item table the shop stays empty.
  for (int index : ItemShopIndex)
    if (table && table->item(index)) itemshopList.push_back({index, 0, false});
  questList.clear();
  for (const engine::ObjectRef& o : Quest)
    if (engine::GameObject* q = o.get())
      if (auto* quest = q->getComponent<QuestBase>()) questList.emplace_back(quest);
  // The corner here is provisional: openPanel sets the real one at each opening, when the screen
  // width is at hand.
  itemRenderer.Inz({0, 0});
  questRenderer.Inz({0, 0});
}

engine::GameObject* NPC::localHero() const {
  PlayerManager* local = scene().findFirst<PlayerManager>();
  return local ? &local->gameObject() : nullptr;
}

void NPC::onGui(engine::Gui& gui) {
  engine::Camera* camera = engine::Camera::main(scene());
  engine::GameObject* hero = localHero();
  if (!camera || !hero) return;
  gui.setSkin(skin);
  const glm::vec3 me = transform().position();
  const bool near = glm::distance(hero->transform().position(), me) <= DistanceAvirable;
  // Walking out of range closes the menu or panel, whichever is open.
  if (!near) npcState = 0;
  const glm::vec2 pointer = pointerOnScreen(engine().input(), gui.screenHeight());
  // Over the head, clear of the face of a person of hero height.
  const glm::vec3 screen = camera->worldToScreenPoint(me + glm::vec3(0.0f, 2.5f, 0.0f));
  // The camera's point counts y from the bottom and the GUI from the top, hence the mirroring.
  const glm::vec2 over{screen.x, gui.screenHeight() - screen.y};
  const glm::vec3 view = camera->transform().forward();
  // This points from the person to the camera, so the dot product with the view is -1 for someone
  // straight ahead and 1 for someone straight behind.
  const glm::vec3 toCamera = glm::normalize(camera->transform().position() - me);

  switch (npcState) {
    case 0: {
      // Only people in front of the camera get their name button.
      if (glm::dot(view, toCamera) >= 0.6f) return;
      // The width is estimated at 9 pixels a character plus 20 of margin: "NPC name" has 8, giving
      // 92.
      const float w = static_cast<float>(Text.size()) * 9.0f + 20.0f;
      // A name over the world: the screen's windows cover it (and take the presses there).
      gui.beginLayer(engine::GuiBand::World);
      const bool pressed = gui.button({over.x - w / 2, over.y - 15, w, 30}, Text);
      gui.endLayer();
      if (pressed) {
        npcState = 1;
        playerManage = hero->getComponent<PlayerManager>();
      }
      return;
    }
    case 1: {
      const char* labels[] = {"Shop", "Sell", "Quest", "Bye"};
      // Matches `labels` by position; "Bye" leads to 0, which closes the menu.
      const int states[] = {2, 3, 4, 0};
      for (int i = 0; i < 4; ++i) {
        const engine::GuiRect r{over.x - 75, over.y + 20 + 35.0f * static_cast<float>(i), 150, 30};
        // The new state is drawn from the next call on, as the switch has already chosen this
        // case.
        if (gui.button(r, labels[i]) && near) openPanel(gui, states[i]);
      }
      return;
    }
    case 2:
    case 3: {
      auto* bag = hero->getComponent<CharacterInventory>();
      if (!bag) {
        npcState = 0;
        return;
      }
      const bool buying = npcState == 2;
      // Built anew at each draw, so the title follows the money as it is spent.
      const std::string title =
          buying ? "Item Shop  " + std::to_string(bag->Money) + "$" : std::string("Sell Item");
      // Selling works on the hero's own slots, not on a copy. Draw also returns false while its
      // panel is hidden, so a state of 2 or 3 that did not come through openPanel falls back to 0.
      const bool open =
          itemRenderer.Draw(gui, title, buying ? itemshopList : bag->ItemSlots,
                            buying ? ItemRenderMode::Buy : ItemRenderMode::Sell, *bag, pointer);
      if (!open) npcState = 0;
      return;
    }
    case 4: {
      std::vector<QuestBase*> quests;
      // A reference that yields null may go in, because QuestRenderer skips null entries.
      for (const auto& q : questList) quests.push_back(q.get());
      auto* keeper = hero->getComponent<PlayerQuestManager>();
      if (!questRenderer.Draw(gui, "Quest", quests, QuestRenderMode::NonActive, keeper, pointer))
        npcState = 0;
      return;
    }
    default:
      // npcState can be set from scene data, so a number outside the list is brought back to
      // closed.
      npcState = 0;
  }
}

void NPC::openPanel(engine::Gui& gui, int state) {
  npcState = state;
  // On a screen 1280 wide the corner is at x 960, and the 300 pixel box ends 20 pixels from the
  // edge.
  const glm::vec2 corner{gui.screenWidth() - 320, 20};
  if (state == 2 || state == 3) {
    itemRenderer.Inz(corner);
    itemRenderer.Show = true;
  } else if (state == 4) {
    questRenderer.Inz(corner);
    questRenderer.Show = true;
    // Starts on the list even if a quest's page was open when the hero walked away.
    questRenderer.step = 0;
  }
}

}  // namespace adventure
