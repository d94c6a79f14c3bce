// One attack move of a character: its clip and the moment it deals its hit.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class LoadContext;
}

namespace adventure {

/// One attack move.
struct AttackAnimation {
  std::string Motion;       ///< clip to play ("" absent: looked up by AttackName)
  std::string AttackName;   ///< name of the attack clip in the character's clip set
  float AttackTime = 0.0f;  ///< hit moment: clip seconds (clips) or normalised time (animator)
  int BlendMode = 0;        ///< 0 blend, 1 additive

  friend bool operator==(const AttackAnimation&, const AttackAnimation&) = default;
};

/// Scene data: {"AttackName": "attack1", "AttackTime": 0.4, "Motion": "", "BlendMode": 0}.
void readField(const nlohmann::json& j, AttackAnimation& out, engine::LoadContext& ctx);
void writeField(const AttackAnimation& v, nlohmann::json& out);

}  // namespace adventure
