// The co-op role backed by the networking service: what the adventure's components ask of
// NetworkRole answered by the running session, and their remote calls sent through it.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "adventure/common/network_role.h"
#include "engine/object_ref.h"
#include "platform/net/net_service.h"

namespace adventure {

/// Provide it as the engine's NetworkRole service (engine.provide<NetworkRole>(role)) while
/// a co-op session runs; the components' calls then go through the service unchanged.
class ServiceNetworkRole : public NetworkRole {
 public:
  explicit ServiceNetworkRole(net::NetService& service) : service_(service) {}

  /// A session runs: this device serves, or a server has welcomed it.
  bool networked() const override;
  /// The server decides; offline (no session yet) this device is its own server.
  bool isServer() const override;
  /// The object's owner is this peer. Objects without a networked identity are the server's.
  bool owns(const engine::GameObject& object) const override;
  void send(const engine::GameObject& object, std::string_view name, RpcMode mode,
            const RpcArgs& args) override;
  void dropBuffered(const engine::GameObject& object) override;
  void removed(const engine::GameObject& object) override;
  engine::GameObject* instantiate(const std::string& prefab, const std::string& name,
                                  glm::vec3 position, int group) override;

  /// Makes the session's networked objects those of the engine's scene: a copy of the named
  /// prefab whose object id is the view id. Only prefabs under one of `prefabFolders` are made
  /// for other peers, and under `serverPrefabFolders` for the server (a name from the wire
  /// never reaches another file).
  void bindScene(engine::Engine& engine, std::vector<std::string> prefabFolders,
                 std::vector<std::string> serverPrefabFolders = {});
  /// Whether a peer may have `prefab` made here: under an allowed folder, plain path pieces.
  bool prefabAllowed(const std::string& prefab, bool fromServer = false) const;
  /// Runs a call on this device only: a call to all peers on an object without a networked
  /// identity (nobody else has it) still takes effect here, as offline.
  std::function<void(const engine::GameObject&, const std::string&, const RpcArgs&)> runHere;

  /// Gives a scene object every peer has (the co-op manager) its fixed view id and group.
  bool registerSceneObject(const engine::GameObject& object, net::ViewId view, std::uint8_t group);
  /// Forgets a fixed scene id (its level is gone).
  void unregisterSceneView(net::ViewId view);
  /// The view id of an object: a networked object's own id, or its registered scene id.
  net::ViewId viewOf(const engine::GameObject& object) const;
  /// The scene object id a call's view addresses (for the receiving side's look-up).
  engine::ObjectId objectIdOf(net::ViewId view) const;

 private:
  net::NetService& service_;
  engine::Engine* engine_ = nullptr;
  std::vector<std::string> prefabFolders_;
  std::vector<std::string> serverPrefabFolders_;  ///< what only the server may make (monsters)
  std::unordered_map<engine::ObjectId, net::ViewId> sceneViews_;
};

}  // namespace adventure
