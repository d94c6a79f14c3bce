// Reading and writing the skill table's records in scene data.
#include "adventure/skills/skill_data.h"

#include <nlohmann/json.hpp>

#include "engine/data/field_io.h"

namespace adventure {

// Converts skill records and their nested levels between JSON objects and structs. Reading is
// strict about names and lenient about gaps: an unknown key throws, while a missing one leaves the
// struct's default. Writing puts out each key the reader accepts, so a written record can be read
// back.
void readField(const nlohmann::json& j, SkillLevel& out, engine::LoadContext& ctx) {
  if (!j.is_object()) throw engine::FieldError("expected a skill level object");
  // Filled apart from the result, so a throw midway leaves the caller's record untouched, and
  // absent keys get defaults rather than the caller's old values.
  SkillLevel l;
  for (const auto& [key, value] : j.items()) {
    if (key == "ManaCost") {
      engine::readField(value, l.ManaCost, ctx);
    } else if (key == "CoolDown") {
      engine::readField(value, l.CoolDown, ctx);
    } else if (key == "Damage") {
      engine::readField(value, l.Damage, ctx);
    } else if (key == "Num") {
      engine::readField(value, l.Num, ctx);
    } else if (key == "SkillObject") {
      engine::readField(value, l.SkillObject, ctx);
    } else {
      // A misspelled key stops the read here instead of silently leaving a default in place.
      throw engine::FieldError("unknown skill level field '" + key + "'");
    }
  }
  out = l;
}

void writeField(const SkillLevel& v, nlohmann::json& out) {
  out = nlohmann::json::object();
  out["ManaCost"] = v.ManaCost;
  out["CoolDown"] = v.CoolDown;
  out["Damage"] = v.Damage;
  out["Num"] = v.Num;
  out["SkillObject"] = v.SkillObject;
}

void readField(const nlohmann::json& j, SkillData& out, engine::LoadContext& ctx) {
  if (!j.is_object()) throw engine::FieldError("expected a skill object");
  SkillData d;
  for (const auto& [key, value] : j.items()) {
    if (key == "SkillIcon") {
      engine::readField(value, d.SkillIcon, ctx);
    } else if (key == "SkillName") {
      engine::readField(value, d.SkillName, ctx);
    } else if (key == "Descrtiption") {
      // The key's spelling must stay the same here and in the writer, or written skills would be
      // refused as having an unknown field.
      engine::readField(value, d.Descrtiption, ctx);
    } else if (key == "Level") {
      engine::readField(value, d.Level, ctx);
    } else if (key == "LevelMax") {
      engine::readField(value, d.LevelMax, ctx);
    } else if (key == "SkillLevel") {
      if (!value.is_array()) throw engine::FieldError("'SkillLevel' must be a list of levels");
      d.SkillLevel.clear();
      // Each level is read straight into a new last entry, so the list keeps its order; a bad
      // level throws out of the whole skill.
      for (const auto& level : value) readField(level, d.SkillLevel.emplace_back(), ctx);
    } else {
      throw engine::FieldError("unknown skill field '" + key + "'");
    }
  }
  out = d;
}

void writeField(const SkillData& v, nlohmann::json& out) {
  out = nlohmann::json::object();
  out["SkillIcon"] = v.SkillIcon;
  out["SkillName"] = v.SkillName;
  out["Descrtiption"] = v.Descrtiption;
  out["Level"] = v.Level;
  out["LevelMax"] = v.LevelMax;
  // Made an array up front so that a skill without levels writes an empty list; a plain null would
  // be refused by the reader.
  nlohmann::json levels = nlohmann::json::array();
  for (const SkillLevel& l : v.SkillLevel) writeField(l, levels.emplace_back());
  out["SkillLevel"] = levels;
}

}  // namespace adventure
