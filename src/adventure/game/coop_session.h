// One co-op session of the adventure: the networking service in the engine's frame, the
// adventure's NetworkRole backed by it, and every arriving remote call delivered to the
// addressed object's receiving operation.
#pragma once

#include "adventure/common/remote_call_router.h"
#include "adventure/common/service_network_role.h"
#include "engine/engine.h"
#include "engine/spawning.h"
#include "platform/net/net_frame_system.h"
#include "platform/net/net_service.h"

namespace adventure {

/// The fixed view id of the multiplayer manager, the same on every peer (group 1).
inline constexpr net::ViewId kManagerView = net::kFirstViewId + 1;
/// The chat log's fixed view when it lives on an object of its own (group 1).
inline constexpr net::ViewId kChatView = net::kFirstViewId + 2;
/// The first fixed view of a level's own characters (in scene order).
inline constexpr net::ViewId kFirstLevelView = net::kFirstViewId + 16;
inline constexpr std::uint8_t kHeroGroup = 0;
inline constexpr std::uint8_t kManagerGroup = 1;

class CoopSession {
 public:
  CoopSession(engine::Engine& engine, net::NetConfig config);
  ~CoopSession();
  CoopSession(const CoopSession&) = delete;
  CoopSession& operator=(const CoopSession&) = delete;

  net::NetService& service() { return service_; }
  ServiceNetworkRole& role() { return role_; }
  /// Delivers one checked call to its object (also used by tests without a connection).
  void deliver(net::ViewId view, const std::string& name, const net::Args& args);
  /// Calls that found no object or no receiver (logged once per name).
  int undelivered() const { return undelivered_; }

 private:
  /// The server spawns the level's waves and ambushes for every peer; a client spawns none.
  class Spawning : public engine::Spawning {
   public:
    explicit Spawning(CoopSession& session) : session_(session) {}
    bool spawnsHere() const override;
    bool shared() const override { return session_.role_.networked(); }
    engine::GameObject* spawn(const std::string& prefab, glm::vec3 position,
                              glm::quat rotation) override;

   private:
    CoopSession& session_;
  };

  engine::Engine& engine_;
  net::NetService service_;
  net::NetFrameSystem frame_;
  ServiceNetworkRole role_;
  RemoteCallRouter router_;
  Spawning spawning_{*this};
  int undelivered_ = 0;
  std::set<std::string> warned_;
};

}  // namespace adventure
