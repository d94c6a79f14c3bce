// The kind of a character's primary weapon.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class LoadContext;
}

namespace adventure {

/// Melee hits a sphere in front of the character; Ranged launches a missile.
enum class WeaponType { Melee = 0, Ranged = 1 };

/// Scene data writes it by name ("Ranged") or by number (1).
void readField(const nlohmann::json& j, WeaponType& out, engine::LoadContext&);
/// Written by name.
void writeField(const WeaponType& v, nlohmann::json& out);

}  // namespace adventure
