// The co-op role over the networking service.
#include "adventure/common/service_network_role.h"

#include <cctype>
#include <type_traits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace adventure {

// The components' argument lists travel as they are.
static_assert(std::is_same_v<RpcArgs, net::Args>, "remote-call arguments are the service's");

// A client still waiting for its server's welcome counts as not networked, so until then
// isServer() and owns() answer true and the device plays as if offline.
bool ServiceNetworkRole::networked() const {
  return service_.isServer() || service_.isConnectedClient();
}

bool ServiceNetworkRole::isServer() const {
  return !networked() || service_.isServer();
}

bool ServiceNetworkRole::owns(const engine::GameObject& object) const {
  if (!networked()) return true;
  net::PeerId owner = service_.owner(viewOf(object));
  // With no owner on record the server answers for the object, so that clients do not drive it as
  // well.
  if (owner == net::kNoPeer) return service_.isServer();
  return owner == service_.localPeer();
}

void ServiceNetworkRole::send(const engine::GameObject& object, std::string_view name, RpcMode mode,
                              const RpcArgs& args) {
  net::Target target = mode == RpcMode::All      ? net::Target::All
                       : mode == RpcMode::Others ? net::Target::Others
                                                 : net::Target::AllBuffered;
  const net::ViewId view = viewOf(object);
  if (!service_.knows(view)) {
    // Only this device has the object (a level's monster, a menu preview): what would have
    // run everywhere runs here; what was meant for the others has nobody to go to.
    if (mode != RpcMode::Others && runHere) {
      runHere(object, std::string(name), args);
    }
    return;
  }
  service_.send(view, std::string(name), target, args);
}

void ServiceNetworkRole::dropBuffered(const engine::GameObject& object) {
  service_.removeBufferedOfView(viewOf(object));
}

void ServiceNetworkRole::removed(const engine::GameObject& object) {
  const net::ViewId view = viewOf(object);
  // The server ends the networked object too (its instantiation leaves the buffered store):
  // otherwise a peer joining later would be given the dead character again.
  if (service_.isServer() && view >= net::firstViewOf(0) && service_.knows(view))
    service_.destroy(view);
}

namespace {

// A networked object travels as "prefab|name": every peer names the copy as its owner did.
constexpr char kNameMark = '|';
constexpr std::size_t kMaxObjectName = 32;

// Applied at both ends: instantiate() tests the name it sends, the handler in bindScene() the one
// it receives. An empty name passes and means none was given. The length counts bytes, so only 16
// two-byte UTF-8 letters fit. The loop variable is unsigned because bytes from 0x80 up could
// otherwise compare as negative and be refused.
bool plainName(const std::string& name) {
  if (name.size() > kMaxObjectName) return false;
  for (unsigned char ch : name)
    if (ch < 0x20 || ch == 0x7F || ch == kNameMark) return false;
  return true;
}

}  // namespace

engine::GameObject* ServiceNetworkRole::instantiate(const std::string& prefab,
                                                    const std::string& name, glm::vec3 position,
                                                    int group) {
  // The group is narrowed to one byte below, where 256 would turn into 0. A name that is not plain
  // stops here because the other peers would refuse the copy.
  if (!networked() || !engine_ || group < 0 || group > 0xFF || !plainName(name)) return nullptr;
  std::string wire = name.empty() ? prefab : prefab + kNameMark + name;
  net::ViewId view = service_.instantiate(wire, static_cast<std::uint8_t>(group), position);
  // A zero view means the session refused. Otherwise the look-up counts on the handler set in
  // bindScene() having made the copy under its view id, and gives nullptr when it could not.
  return view ? engine_->scene().findById(view) : nullptr;
}

bool ServiceNetworkRole::prefabAllowed(const std::string& prefab, bool fromServer) const {
  if (prefab.empty() || prefab.front() == '/' || prefab.find("..") != std::string::npos)
    return false;
  // Dots, backslashes and spaces fail here, so a name with a file extension is refused too.
  for (unsigned char ch : prefab)
    if (!std::isalnum(ch) && ch != '_' && ch != '-' && ch != '/') return false;
  // A plain prefix test, so a folder needs its closing slash: "heroes/" admits "heroes/swordsman"
  // but not "heroes2/x", while "heroes" would admit both.
  auto inside = [&prefab](const std::vector<std::string>& folders) {
    for (const std::string& folder : folders)
      if (prefab.size() > folder.size() && prefab.compare(0, folder.size(), folder) == 0)
        return true;
    return false;
  };
  return inside(prefabFolders_) || (fromServer && inside(serverPrefabFolders_));
}

void ServiceNetworkRole::bindScene(engine::Engine& engine, std::vector<std::string> prefabFolders,
                                   std::vector<std::string> serverPrefabFolders) {
  engine_ = &engine;
  prefabFolders_ = std::move(prefabFolders);
  serverPrefabFolders_ = std::move(serverPrefabFolders);
  // Both handlers capture this role, so it has to outlive their use by the service.
  service_.handlers().instantiate = [this](const net::Instantiation& made) {
    // In "heroes/swordsman|Ann" the mark is at 16 and the name starts at 17. Without a mark,
    // substr(0, npos) keeps the whole text as the prefab.
    const std::size_t mark = made.prefab.find(kNameMark);
    const std::string prefab = made.prefab.substr(0, mark);
    const std::string name = mark == std::string::npos ? "" : made.prefab.substr(mark + 1);
    // This device's own objects come from its own code; what another peer asks for is checked.
    const bool own = made.owner == service_.localPeer();
    if (!own && (!prefabAllowed(prefab, made.owner == net::kServerPeer) || !plainName(name))) {
      engine::log("net: refused to make '" + made.prefab + "' for peer " +
                  std::to_string(made.owner));
      return;
    }
    // The view id becomes the object id, which is why viewOf() can return an object's own id when
    // sceneViews_ has no entry for it.
    engine::GameObject* object =
        engine_->scene().instantiateWithId(prefab, made.view, made.position, made.rotation);
    if (!object) {
      engine::log("net: could not create " + prefab);
      return;
    }
    if (!name.empty()) object->setName(name);
  };
  service_.handlers().destroy = [this](net::ViewId view) {
    if (engine::GameObject* object = engine_->scene().findById(view))
      engine_->scene().destroy(*object);
  };
}

bool ServiceNetworkRole::registerSceneObject(const engine::GameObject& object, net::ViewId view,
                                             std::uint8_t group) {
  if (!service_.registerView(view, group)) return false;
  sceneViews_[object.id()] = view;
  return true;
}

void ServiceNetworkRole::unregisterSceneView(net::ViewId view) {
  service_.unregisterView(view);
  // The map is keyed by object id, so the entry is found by its value, even after the object
  // itself is gone.
  std::erase_if(sceneViews_, [view](const auto& entry) { return entry.second == view; });
}

net::ViewId ServiceNetworkRole::viewOf(const engine::GameObject& object) const {
  auto it = sceneViews_.find(object.id());
  return it == sceneViews_.end() ? object.id() : it->second;
}

// The reverse of viewOf(), by a walk through the map. An unregistered view comes back unchanged,
// so a result does not prove that such an object exists.
engine::ObjectId ServiceNetworkRole::objectIdOf(net::ViewId view) const {
  for (const auto& [object, v] : sceneViews_)
    if (v == view) return object;
  return view;
}

}  // namespace adventure
