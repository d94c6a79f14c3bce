// The co-op adventure's call catalogue: who sends what, with which arguments.
#include "platform/net/coop_calls.h"

namespace net {

CallTable coopCalls() {
  const ArgSpec i{ArgType::Int}, f{ArgType::Float}, b{ArgType::Bool}, v{ArgType::Vector},
      q{ArgType::Rotation};
  const ArgSpec chat{ArgType::String, kMaxChatBytes}, items{ArgType::String, kMaxItemsBytes},
      scene{ArgType::String, kMaxSceneBytes};
  return CallTable({
      // A character's owner streams its pose and worn items every frame.
      {"MoveToPositionRotation", {v, q, f, f}, Sender::Owner},
      {"InventoryUpdate", {items}, Sender::Owner},
      // The owner attacks with its hero; monsters are the server's, so it attacks for them.
      {"Attacking", {}, Sender::Owner},
      // A joining peer is given a hero's last cast only: kept casts would otherwise pile up
      // until the caster's buffered allowance is spent and its later casts and respawns are
      // refused.
      {"DeploySkill", {}, Sender::Owner, true},
      // Sent by the owner just before "DeploySkill": the slot its hero casts from, so that the
      // other peers' copies (which only hold the slot they last heard of) cast the same skill.
      {"SelectSkill", {i}, Sender::Owner},
      // The server decides monster movement, HP and deaths, the level and the welcome.
      {"MoveToPosition", {v, f}, Sender::Server},
      // Hero state: the server's every frame; a hero's owner announces it once spawned (from
      // its save) and when a status point is spent, for its own hero only.
      {"StateUpdate", {i, i, i, i, i, i, i, i, i}, Sender::OwnerOrServer, true},
      {"Dead", {}, Sender::Server},
      {"GetCurrentGameLevel", {scene, i}, Sender::Server, true},
      {"PlayerConnectedCallback", {scene, i, b}, Sender::Server},
      {"OnServerLevelLoaded", {}, Sender::Server},
      // Any peer chats and any peer's hero may enter a door.
      {"SendChatMessage", {chat}, Sender::Any},
      {"SceneLoadLevel", {scene, i, scene}, Sender::Any},
  });
}

}  // namespace net
