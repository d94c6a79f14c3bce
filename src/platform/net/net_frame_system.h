// Puts the networking service into the engine's frame: pumped at the network step, with
// networked objects created and destroyed in the scene under their view ids.
#pragma once

#include "engine/engine.h"
#include "platform/net/net_service.h"

namespace net {

/// How long a game that ends its session waits for its peers to acknowledge its last calls.
inline constexpr std::uint32_t kLeaveWaitMs = 500;

/// Pumps the service at step 2 of every tick (one host, on the frame's thread) and sends
/// what the frame's components sent at its end, so a call leaves in the frame it was made.
/// A game that quits leaves its session once its last calls have arrived.
class NetFrameSystem : public engine::FrameSystem {
 public:
  explicit NetFrameSystem(NetService& service) : service_(service) {}
  void networkReceive() override { service_.pump(); }
  void endOfFrame() override { service_.flush(); }
  void applicationQuit() override { service_.leave(kLeaveWaitMs); }

 private:
  NetService& service_;
};

/// Makes the service's instantiations and destroys those of the engine's scene: a networked
/// object is the prefab's copy whose object id is the view id.
void bindToScene(NetService& service, engine::Engine& engine);

}  // namespace net
