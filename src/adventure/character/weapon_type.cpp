// Reading and writing the weapon kind in scene data.
#include "adventure/character/weapon_type.h"

#include <nlohmann/json.hpp>

#include "engine/data/field_io.h"

namespace adventure {

// Converts the weapon kind from a name or number and back to a name, which reads in again
// unchanged. Names are case-sensitive, and other values, such as 2 or 1.0, throw and leave `out`
// as it was.
void readField(const nlohmann::json& j, WeaponType& out, engine::LoadContext&) {
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    if (v == 0 || v == 1) {
      out = static_cast<WeaponType>(v);
      return;
    }
  } else if (j.is_string()) {
    if (j == "Melee") {
      out = WeaponType::Melee;
      return;
    }
    if (j == "Ranged") {
      out = WeaponType::Ranged;
      return;
    }
  }
  throw engine::FieldError("expected a WeaponType (\"Melee\", \"Ranged\", 0 or 1)");
}

void writeField(const WeaponType& v, nlohmann::json& out) {
  out = v == WeaponType::Ranged ? "Ranged" : "Melee";
}

}  // namespace adventure
