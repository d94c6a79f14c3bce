// Which part this device plays in a co-op game, and the one door remote calls leave through.
// Offline (no service provided) the device is its own server: every authority check reads true
// and remote calls are not sent, so co-op needs no second code path.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace adventure {

/// One argument of a remote call.
using RpcArg = std::variant<int, float, bool, std::string, glm::vec3, glm::quat>;
using RpcArgs = std::vector<RpcArg>;

/// Who receives a remote call.
enum class RpcMode { All, Others, AllBuffered };

/// The networking role of this device. The co-op frame provides its own as an engine service;
/// without one the offline role below is used.
class NetworkRole {
 public:
  virtual ~NetworkRole() = default;
  /// A co-op game runs (server or client).
  virtual bool networked() const { return false; }
  /// This device decides HP, regeneration and deaths. True offline.
  virtual bool isServer() const { return true; }
  /// This device owns the object (moves its hero, broadcasts its pose). True offline.
  virtual bool owns(const engine::GameObject&) const { return true; }
  /// Sends the remote call `name` of the object's character to the peers of `mode`.
  virtual void send(const engine::GameObject&, std::string_view /*name*/, RpcMode, const RpcArgs&) {
  }
  /// Drops the buffered remote calls of the object (it is being removed).
  virtual void dropBuffered(const engine::GameObject&) {}
  /// Creates a copy of `prefab` on every peer, owned by this device, in networked group
  /// `group`, its object named `name` everywhere. nullptr offline (the caller copies locally)
  /// or when the session refuses.
  virtual engine::GameObject* instantiate(const std::string& /*prefab*/,
                                          const std::string& /*name*/, glm::vec3 /*position*/,
                                          int /*group*/) {
    return nullptr;
  }
};

/// The role of a device without a co-op frame.
NetworkRole& offlineRole();

/// The role in effect: the engine's NetworkRole service, or the offline role.
NetworkRole& networkRole(engine::Engine& engine);

}  // namespace adventure
