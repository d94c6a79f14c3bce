// The adventure's NetworkRole backed by the networking service: two engines on loopback,
// each pumping its service in its frame; networked objects are scene objects under their
// view ids, and the components' calls go out through the role unchanged.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "adventure/common/service_network_role.h"
#include "engine/engine.h"
#include "platform/net/coop_calls.h"
#include "platform/net/net_frame_system.h"
#include "support/temp_assets.h"

using namespace net;

namespace {

/// One device: an engine with the service in its frame and the role provided.
struct Device {
  explicit Device(const std::filesystem::path& assets)
      : engine(engine::EngineConfig{assets}), service(coopCalls()), system(service), role(service) {
    engine.addSystem(system);
    engine.provide<adventure::NetworkRole>(role);
    bindToScene(service, engine);
    service.handlers().call = [this](const Call& c) { calls.push_back(c.name); };
  }
  engine::Engine engine;
  NetService service;
  NetFrameSystem system;
  adventure::ServiceNetworkRole role;
  std::vector<std::string> calls;
};

bool tickUntil(Device& a, Device& b, const std::function<bool()>& done) {
  for (int i = 0; i < 3000; ++i) {
    a.engine.tick(1.0 / 60.0);
    b.engine.tick(1.0 / 60.0);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

}  // namespace

TEST(ServiceNetworkRole, BacksTheAdventuresRoleWithTheSession) {
  testing_support::TempAssets assets;
  assets.prefab("hero", R"({"name": "Hero"})");
  Device host(assets.root()), guest(assets.root());
  // No session yet: the device is its own server, as offline.
  adventure::NetworkRole& role = adventure::networkRole(guest.engine);
  EXPECT_EQ(&role, &guest.role);
  EXPECT_FALSE(role.networked());
  EXPECT_TRUE(role.isServer());

  ASSERT_TRUE(host.service.startServer(0, "127.0.0.1"));
  ASSERT_TRUE(guest.service.connect("127.0.0.1", host.service.port()));
  ASSERT_TRUE(tickUntil(host, guest, [&] { return guest.service.isConnectedClient(); }));
  EXPECT_TRUE(role.networked());
  EXPECT_FALSE(role.isServer());
  EXPECT_TRUE(host.role.isServer());

  // The guest's hero: a scene object on both devices under the same id.
  ViewId id = guest.service.instantiate("hero", 0, glm::vec3(1, 0, 1));
  ASSERT_TRUE(tickUntil(host, guest, [&] { return host.engine.scene().findById(id) != nullptr; }));
  engine::GameObject& mine = *guest.engine.scene().findById(id);
  engine::GameObject& copy = *host.engine.scene().findById(id);
  EXPECT_EQ(copy.name(), "Hero");
  EXPECT_TRUE(guest.role.owns(mine));
  EXPECT_FALSE(host.role.owns(copy));
  // An object without a networked identity is the server's.
  engine::GameObject& prop = guest.engine.scene().createObject("Prop");
  EXPECT_FALSE(guest.role.owns(prop));

  // The components' sends, as they make them today.
  guest.role.send(mine, "MoveToPositionRotation", adventure::RpcMode::Others,
                  {glm::vec3(2, 0, 2), glm::quat(1, 0, 0, 0), 1.0f, 2.0f});
  host.role.send(copy, "StateUpdate", adventure::RpcMode::AllBuffered,
                 {50, 5, 0, 100, 1, 1, 1, 1, 1});
  ASSERT_TRUE(
      tickUntil(host, guest, [&] { return guest.calls.size() == 1 && host.calls.size() == 2; }));
  // The host ran its own call at once; the guest's arrived in the next frame.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"StateUpdate", "MoveToPositionRotation"}));
  EXPECT_EQ(guest.calls, (std::vector<std::string>{"StateUpdate"}));
  EXPECT_EQ(host.service.buffered().entries().size(), 2u);  // the hero and its state
  host.role.dropBuffered(copy);
  EXPECT_EQ(host.service.buffered().entries().size(), 1u);

  // The co-op manager: a scene object on every device with a fixed id.
  engine::GameObject& managerHere = guest.engine.scene().createObject("Multiplayer");
  engine::GameObject& managerThere = host.engine.scene().createObject("Multiplayer");
  ASSERT_TRUE(guest.role.registerSceneObject(managerHere, kFirstViewId + 1, 1));
  ASSERT_TRUE(host.role.registerSceneObject(managerThere, kFirstViewId + 1, 1));
  EXPECT_EQ(host.role.objectIdOf(kFirstViewId + 1), managerThere.id());
  EXPECT_EQ(host.role.objectIdOf(id), id);
  guest.role.send(managerHere, "SendChatMessage", adventure::RpcMode::All, {std::string("hi")});
  ASSERT_TRUE(tickUntil(host, guest, [&] { return host.calls.size() == 3; }));
  EXPECT_EQ(host.calls.back(), "SendChatMessage");

  // Destroyed everywhere by its owner.
  ASSERT_TRUE(guest.service.destroy(id));
  ASSERT_TRUE(tickUntil(host, guest, [&] {
    return !host.engine.scene().findById(id) && !guest.engine.scene().findById(id);
  }));
}
