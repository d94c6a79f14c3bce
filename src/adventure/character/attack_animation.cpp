// Reading and writing an attack move in scene data.
#include "adventure/character/attack_animation.h"

#include <nlohmann/json.hpp>

#include "engine/data/field_io.h"

namespace adventure {

// Builds the move in a local and copies it to `out` last, so a throw on a bad field leaves `out`
// untouched; keys missing from the object get a fresh AttackAnimation's values, not those `out`
// held.
void readField(const nlohmann::json& j, AttackAnimation& out, engine::LoadContext& ctx) {
  if (!j.is_object()) throw engine::FieldError("expected an attack move object");
  AttackAnimation a;
  for (const auto& [key, value] : j.items()) {
    if (key == "Motion") {
      engine::readField(value, a.Motion, ctx);
    } else if (key == "AttackName") {
      engine::readField(value, a.AttackName, ctx);
    } else if (key == "AttackTime") {
      engine::readField(value, a.AttackTime, ctx);
    } else if (key == "BlendMode") {
      engine::readField(value, a.BlendMode, ctx);
    } else {
      // A misspelt key such as "attackTime" stops here instead of silently leaving AttackTime at
      // its default.
      throw engine::FieldError("unknown attack move field '" + key + "'");
    }
  }
  out = a;
}

// Replaces whatever `out` held and writes all four keys, defaults too; they must match the names
// readField accepts, or it throws on this output.
void writeField(const AttackAnimation& v, nlohmann::json& out) {
  out = nlohmann::json::object();
  out["Motion"] = v.Motion;
  out["AttackName"] = v.AttackName;
  out["AttackTime"] = v.AttackTime;
  out["BlendMode"] = v.BlendMode;
}

}  // namespace adventure
