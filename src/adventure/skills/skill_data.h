// The records of the skill table: one skill with its levels, as scene data writes them.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
class LoadContext;
}

namespace adventure {

/// One level of a skill: what a cast costs and does.
struct SkillLevel {
  int ManaCost = 2;
  float CoolDown = 0.0f;  ///< seconds between casts
  int Damage = 10;
  int Num = 1;              ///< skill objects one cast spawns
  std::string SkillObject;  ///< prefab of the skill object

  friend bool operator==(const SkillLevel&, const SkillLevel&) = default;
};

/// One skill of the table.
struct SkillData {
  std::string SkillIcon;  ///< picture name drawn by the HUD
  std::string SkillName = "Skill Name";
  std::string Descrtiption = "Description";
  int Level = 1;
  int LevelMax = 1;
  std::vector<adventure::SkillLevel> SkillLevel;  ///< LevelMax entries

  friend bool operator==(const SkillData&, const SkillData&) = default;
};

void readField(const nlohmann::json& j, SkillLevel& out, engine::LoadContext& ctx);
void writeField(const SkillLevel& v, nlohmann::json& out);
void readField(const nlohmann::json& j, SkillData& out, engine::LoadContext& ctx);
void writeField(const SkillData& v, nlohmann::json& out);

}  // namespace adventure
