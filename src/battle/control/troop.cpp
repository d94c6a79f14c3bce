// Troop records from scene data.
#include "battle/control/troop.h"

#include <nlohmann/json.hpp>

namespace battle {

// Converts a Troop to and from a JSON object, passing each member to the engine's own field
// functions. Reading leaves members whose keys are absent untouched, so their defaults stand, and
// throws on a non-object or an unknown key; members read before the throw keep their new values.
void readField(const nlohmann::json& j, Troop& out, engine::LoadContext& ctx) {
  if (!j.is_object()) throw engine::FieldError("expected a troop object, got " + j.dump());
  for (const auto& [key, value] : j.items()) {
    if (key == "deployableTroops") {
      engine::readField(value, out.deployableTroops, ctx);
    } else if (key == "troopCosts") {
      engine::readField(value, out.troopCosts, ctx);
    } else if (key == "buttonImage") {
      engine::readField(value, out.buttonImage, ctx);
    } else if (key == "button") {
      engine::readField(value, out.button, ctx);
    } else {
      throw engine::FieldError("unknown troop key '" + key + "'");
    }
  }
}

void writeField(const Troop& v, nlohmann::json& out) {
  // Starts from an empty object, so nothing already in out survives.
  out = nlohmann::json::object();
  engine::writeField(v.deployableTroops, out["deployableTroops"]);
  engine::writeField(v.troopCosts, out["troopCosts"]);
  engine::writeField(v.buttonImage, out["buttonImage"]);
  engine::writeField(v.button, out["button"]);
}

}  // namespace battle
