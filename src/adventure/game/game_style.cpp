// Reading and writing the camera style in scene data.
#include "adventure/game/game_style.h"

#include <nlohmann/json.hpp>

#include "engine/data/field_io.h"

namespace adventure {

void readField(const nlohmann::json& j, GameStyle& out, engine::LoadContext&) {
  // The type test must come first, since get<int>() throws on a string. A float such as 1.0 is
  // refused here and ends in the FieldError, leaving out unchanged.
  if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
    out = static_cast<GameStyle>(j.get<int>());
    return;
  }
  if (j == "TopDown" || j == "ThirdPerson") {
    out = j == "TopDown" ? GameStyle::TopDown : GameStyle::ThirdPerson;
    return;
  }
  throw engine::FieldError("expected a GameStyle (\"TopDown\", \"ThirdPerson\", 0 or 1)");
}

// Writes the name even when 0 or 1 was read; readField accepts both forms.
void writeField(const GameStyle& v, nlohmann::json& out) {
  out = gameStyleName(v);
}

const char* gameStyleName(GameStyle v) {
  return v == GameStyle::TopDown ? "TopDown" : "ThirdPerson";
}

}  // namespace adventure
