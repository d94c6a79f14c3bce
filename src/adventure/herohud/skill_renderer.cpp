// The skills panel's list.
#include "adventure/herohud/skill_renderer.h"

#include <cstdio>
#include <string>

#include "adventure/herohud/shotcut_renderer.h"
#include "adventure/skills/character_skill_base.h"
#include "adventure/skills/skill_manager.h"
#include "engine/gui.h"

namespace adventure {

// Lists the hero's skills in a scrolling panel and passes presses on. Draw walks the skill slots,
// takes each one's skill number to the skill table for icon, name, mana cost and cooldown, and
// sends icon presses to the shortcut bar and "Up" presses to the skill manager. Both of those
// receive the slot position, while table lookups need the skill number, so the two must not be
// mixed up.
std::string cooldownText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "CD %g s.", static_cast<double>(seconds));
  return text;
}

void SkillRenderer::Draw(engine::Gui& gui, CharacterSkillManager& skills, ShotcutRenderer& bar,
                         glm::vec2 pointer) {
  if (!Show) return;
  PanelScope panel(*this, gui, "Skills", pointer, {300, 380});
  const float x = PanelScope::kPanelLeft, y = PanelScope::kPanelTop;
  gui.label({x + 10, y + 42, 280, 24}, "Skill Point " + std::to_string(skills.SkillPoint));
  if (const SkillManager* table = skills.skillManage.get()) {
    const int slots = static_cast<int>(skills.SkillIndex.size());
    // The content is 60 high per slot, so 8 slots make 480 to scroll through in a 260 high view.
    scrollPosition = gui.beginScrollView({x + 5, y + 70, 290, 260}, scrollPosition,
                                         {0, 0, 270, 60.0f * static_cast<float>(slots)});
    for (int i = 0; i < slots; ++i) {
      const int skill = skills.SkillIndex[static_cast<std::size_t>(i)];
      const SkillData* data = table->skill(skill);
      // A slot without a table entry leaves its row blank, as rows are placed by slot number.
      if (!data) continue;
      const int level = i < static_cast<int>(skills.SkillLevel.size())
                            ? skills.SkillLevel[static_cast<std::size_t>(i)]
                            : 1;
      const float row = 60.0f * static_cast<float>(i);
      // Type 1 marks a skill, and 0.1 seconds is the shortcut's own wait between presses.
      if (gui.button({0, row, 50, 50}, "")) bar.AddShotCut(i, 1, 0.1f);
      gui.drawTexture(iconRect(0, row), data->SkillIcon);  // over its button, see the bag's
      gui.label({2, row + 30, 48, 20}, skillStateText(skills.cooldownLeft(i), level));
      gui.label({60, row, 200, 20}, data->SkillName);
      gui.label({60, row + 20, 90, 20}, "Mana " + std::to_string(table->GetManaCost(skill, level)));
      gui.label({150, row + 20, 90, 20}, cooldownText(table->GetCooldown(skill, level)));
      // The points are read again for each row, so a change made by one row's press already counts
      // for the rows below.
      if (skills.SkillPoint > 0 && gui.button({220, row + 5, 45, 28}, "Up")) skills.LevelUpSkill(i);
    }
    gui.endScrollView();
  }
  if (gui.button({x + 160, y + 338, 130, 35}, "Close")) Show = false;
}

}  // namespace adventure
