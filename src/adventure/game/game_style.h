// The adventure's camera style: from above or behind the hero.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class LoadContext;
}

namespace adventure {

/// TopDown spawns the top-down camera; ThirdPerson the orbit camera.
enum class GameStyle { TopDown = 0, ThirdPerson = 1 };

/// Scene data writes it by name ("ThirdPerson") or by number (1).
void readField(const nlohmann::json& j, GameStyle& out, engine::LoadContext&);
/// Written by name.
void writeField(const GameStyle& v, nlohmann::json& out);
/// "TopDown" or "ThirdPerson".
const char* gameStyleName(GameStyle v);

}  // namespace adventure
