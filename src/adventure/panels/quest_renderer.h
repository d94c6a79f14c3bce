// The quest panel: a list of quests (an NPC's offer or the hero's accepted ones) and the page
// of one quest with what can be done with it.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "adventure/panels/frame.h"
#include "adventure/quests/quest_base.h"
#include "engine/object_ref.h"

namespace engine {
class Gui;
}

namespace adventure {

class QuestKeeper;

/// The quest panel (also the hero's quest window).
class QuestRenderer : public Frame {
 public:
  engine::ComponentRef<QuestBase> currentQuestShowing;  ///< the open page, or none (list)
  glm::vec2 scrollPosition{0.0f};
  int step = 0;  ///< 0 list page, 1 a quest's page

  /// Draws the panel titled `title` over `quests` for the hero's `keeper`. Returns false once
  /// the panel was closed (by "Close" or by an action that closes it).
  bool Draw(engine::Gui& gui, const std::string& title, std::vector<QuestBase*> quests,
            QuestRenderMode mode, QuestKeeper* keeper, glm::vec2 pointer);
};

}  // namespace adventure
