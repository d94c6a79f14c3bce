// The co-op session: service, role and the receivers of the adventure's remote calls.
#include "adventure/game/coop_session.h"

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/game/multiplayer_manager.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "platform/net/coop_calls.h"

namespace adventure {

CoopSession::CoopSession(engine::Engine& engine, net::NetConfig config)
    : engine_(engine), service_(net::coopCalls(), config), frame_(service_), role_(service_) {
  engine_.addSystem(frame_);
  engine_.provide<NetworkRole>(role_);
  engine_.provide<engine::Spawning>(spawning_);
  // Peers make each other's heroes; monsters spawned during a level come from the server alone.
  role_.bindScene(engine_, {"heroes/"}, {"monsters/"});
  service_.handlers().call = [this](const net::Call& c) { deliver(c.view, c.name, c.args); };
  role_.runHere = [this](const engine::GameObject& object, const std::string& name,
                         const net::Args& args) { router_.route(object, name, args); };
  // The calls with several arguments; the rest reach the reflected operation of that name.
  router_.add("MoveToPositionRotation", &CharacterSystem::MoveToPositionRotation);
  router_.add("MoveToPosition", &CharacterSystem::MoveToPosition);
  router_.add("StateUpdate", &CharacterStatus::StateUpdate);
  router_.add("GetCurrentGameLevel", &MultiplayerManager::GetCurrentGameLevel);
  router_.add("PlayerConnectedCallback", &MultiplayerManager::PlayerConnectedCallback);
  router_.add("SceneLoadLevel", &MultiplayerManager::SceneLoadLevel);
}

CoopSession::~CoopSession() {
  service_.handlers() = {};
  service_.disconnect();
  engine_.removeSystem(frame_);
  engine_.provide<NetworkRole>(offlineRole());
  engine_.withdraw<engine::Spawning>();
}

bool CoopSession::Spawning::spawnsHere() const {
  const ServiceNetworkRole& role = session_.role_;
  return !role.networked() || role.isServer();
}

engine::GameObject* CoopSession::Spawning::spawn(const std::string& prefab, glm::vec3 position,
                                                 glm::quat rotation) {
  if (!session_.role_.networked())
    return session_.engine_.scene().instantiate(prefab, position, rotation);
  // Made under the server's id for every peer (the peers accept monsters from the server).
  engine::GameObject* copy = session_.role_.instantiate(prefab, "", position, kHeroGroup);
  if (copy) copy->transform().setRotation(rotation);
  return copy;
}

void CoopSession::deliver(net::ViewId view, const std::string& name, const net::Args& args) {
  engine::GameObject* object = engine_.scene().findById(role_.objectIdOf(view));
  if (object && !object->destroyed() && router_.route(*object, name, args)) return;
  ++undelivered_;
  if (warned_.insert(name).second)
    engine::log("net: " + name +
                (object ? " has no receiver on " + object->name() : " for an object that is gone"));
}

}  // namespace adventure
