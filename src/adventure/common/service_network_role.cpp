// The co-op role over the networking service.
#include "adventure/common/service_network_role.h"

#include <type_traits>

#include "engine/game_object.h"

namespace adventure {

// The components' argument lists travel as they are.
static_assert(std::is_same_v<RpcArgs, net::Args>, "remote-call arguments are the service's");

bool ServiceNetworkRole::networked() const {
  return service_.isServer() || service_.isConnectedClient();
}

bool ServiceNetworkRole::isServer() const {
  return !networked() || service_.isServer();
}

bool ServiceNetworkRole::owns(const engine::GameObject& object) const {
  if (!networked()) return true;
  net::PeerId owner = service_.owner(viewOf(object));
  if (owner == net::kNoPeer) return service_.isServer();
  return owner == service_.localPeer();
}

void ServiceNetworkRole::send(const engine::GameObject& object, std::string_view name, RpcMode mode,
                              const RpcArgs& args) {
  net::Target target = mode == RpcMode::All      ? net::Target::All
                       : mode == RpcMode::Others ? net::Target::Others
                                                 : net::Target::AllBuffered;
  service_.send(viewOf(object), std::string(name), target, args);
}

void ServiceNetworkRole::dropBuffered(const engine::GameObject& object) {
  service_.removeBufferedOfView(viewOf(object));
}

bool ServiceNetworkRole::registerSceneObject(const engine::GameObject& object, net::ViewId view,
                                             std::uint8_t group) {
  if (!service_.registerView(view, group)) return false;
  sceneViews_[object.id()] = view;
  return true;
}

net::ViewId ServiceNetworkRole::viewOf(const engine::GameObject& object) const {
  auto it = sceneViews_.find(object.id());
  return it == sceneViews_.end() ? object.id() : it->second;
}

engine::ObjectId ServiceNetworkRole::objectIdOf(net::ViewId view) const {
  for (const auto& [object, v] : sceneViews_)
    if (v == view) return object;
  return view;
}

}  // namespace adventure
