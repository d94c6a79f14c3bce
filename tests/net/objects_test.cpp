// Networked objects on loopback: creation with owner, group and view id on every peer (and
// for late joiners), destroy everywhere, and the removal of buffered calls.
#include "loopback.h"

using namespace nettest;

namespace {

Args state(int hp) {
  return {hp, 10, 0, 100, 1, 5, 5, 5, 3};
}

int bufferedCalls(const NetService& s, const std::string& name) {
  int n = 0;
  for (const BufferedEntry& e : s.buffered().entries()) n += e.name == name;
  return n;
}

}  // namespace

TEST(NetObjects, InstantiateReachesEveryPeerWithOwnerAndIdAndDestroyRemovesIt) {
  Session s(2);
  Node &server = s.server, &a = s.client(0), &b = s.client(1);
  ViewId hero = a.service.instantiate("Hero", 0, glm::vec3(1, 0, 2));
  ASSERT_NE(hero, 0u);
  EXPECT_EQ(blockOwner(hero), 1);
  EXPECT_GE(hero, kFirstViewId);
  EXPECT_EQ(a.made, (std::vector<ViewId>{hero}));  // created here at once
  ViewId monster = server.service.instantiate("Monster", 0, glm::vec3(5, 0, 5));
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return b.made.size() == 2 && a.made.size() == 2; }));
  for (Node* n : s.all()) {
    EXPECT_EQ(n->service.owner(hero), 1);
    EXPECT_EQ(n->service.owner(monster), kServerPeer);
  }
  EXPECT_EQ(server.made, (std::vector<ViewId>{monster, hero}));  // its own at once

  // The owner streams its pose; the server sets its HP (buffered for joiners).
  ASSERT_TRUE(a.service.send(hero, "MoveToPositionRotation", Target::Others,
                             {glm::vec3(2, 0, 2), glm::quat(1, 0, 0, 0), 1.0f, 3.5f}));
  ASSERT_TRUE(server.service.send(hero, "StateUpdate", Target::AllBuffered, state(80)));
  ASSERT_TRUE(server.service.send(hero, "StateUpdate", Target::AllBuffered, state(70)));
  EXPECT_EQ(bufferedCalls(server.service, "StateUpdate"), 1);  // the newer replaces the older
  // Nobody else may move a's hero or destroy it.
  EXPECT_FALSE(b.service.send(hero, "MoveToPositionRotation", Target::Others,
                              {glm::vec3(9), glm::quat(1, 0, 0, 0), 1.0f, 1.0f}));
  EXPECT_FALSE(b.service.destroy(hero));
  ASSERT_TRUE(pumpUntil(s.all(), [&] {
    return b.count("MoveToPositionRotation") == 1 && b.count("StateUpdate") == 2;
  }));

  // A late joiner gets both objects and the hero's last state before anything else.
  Node& late = s.addClient();
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return late.calls.size() == 1; }));
  EXPECT_EQ(late.made, (std::vector<ViewId>{monster, hero}));  // in the server's order
  EXPECT_EQ(late.service.owner(hero), 1);
  EXPECT_EQ(std::get<int>(late.calls[0].args[0]), 70);
  // Its own objects come from its own block of ids.
  ViewId lateHero = late.service.instantiate("Hero", 0, glm::vec3(0));
  EXPECT_EQ(blockOwner(lateHero), late.service.localPeer());

  // The owner destroys its hero everywhere; the buffer forgets it.
  ASSERT_TRUE(a.service.destroy(hero));
  ASSERT_TRUE(pumpUntil(s.all(), [&] {
    return !server.service.knows(hero) && !b.service.knows(hero) && !late.service.knows(hero);
  }));
  for (Node* n : s.all()) {
    ASSERT_FALSE(n->destroyed.empty());
    EXPECT_EQ(n->destroyed.front(), hero);
  }
  for (const BufferedEntry& e : server.service.buffered().entries()) EXPECT_NE(e.view, hero);
  // The server destroys everything a peer owns.
  server.service.destroyPlayerObjects(late.service.localPeer());
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return !late.service.knows(lateHero) && !a.service.knows(lateHero); }));
  EXPECT_TRUE(a.service.knows(monster));
}

TEST(NetObjects, BufferedCallsAreRemovedByPeerGroupOrObject) {
  Session s(2);
  Node &server = s.server, &a = s.client(0), &b = s.client(1);
  ViewId heroA = a.service.instantiate("Hero", 0, glm::vec3(0));
  ViewId heroB = b.service.instantiate("Hero", 0, glm::vec3(0));
  ASSERT_TRUE(pumpUntil(
      s.all(), [&] { return server.service.knows(heroA) && server.service.knows(heroB); }));
  server.service.send(heroA, "StateUpdate", Target::AllBuffered, state(50));
  server.service.send(heroB, "StateUpdate", Target::AllBuffered, state(60));
  server.service.send(kManagerView, "GetCurrentGameLevel", Target::AllBuffered,
                      {std::string("Town"), 1});
  a.service.send(heroA, "DeploySkill", Target::AllBuffered, {});
  b.service.send(heroB, "DeploySkill", Target::AllBuffered, {});
  b.service.send(kManagerView, "SendChatMessage", Target::AllBuffered, {std::string("b")});
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return server.service.buffered().entries().size() == 8; }));
  auto has = [&](ViewId v, const std::string& name) {
    for (const BufferedEntry& e : server.service.buffered().entries())
      if (e.view == v && e.name == name) return true;
    return false;
  };

  // A client may clear only its own: a asks for group 1 and for b's hero, nothing changes.
  a.service.removeBufferedOfGroup(1);
  a.service.removeBufferedOfView(heroB);
  s.settle();
  EXPECT_EQ(server.service.buffered().entries().size(), 8u);
  // By object: the calls on a's hero go, its instantiation stays.
  a.service.removeBufferedOfView(heroA);
  ASSERT_TRUE(pumpUntil(s.all(), [&] { return !has(heroA, "StateUpdate"); }));
  EXPECT_FALSE(has(heroA, "DeploySkill"));
  EXPECT_TRUE(has(heroA, ""));
  EXPECT_EQ(server.service.buffered().entries().size(), 6u);
  // By peer: everything b made (its instantiation, skill and chat); the server's call on b's
  // hero stays.
  server.service.removeBufferedOfPeer(2);
  EXPECT_FALSE(has(heroB, ""));
  EXPECT_FALSE(has(heroB, "DeploySkill"));
  EXPECT_FALSE(has(kManagerView, "SendChatMessage"));
  EXPECT_TRUE(has(heroB, "StateUpdate"));
  // By group: group 0 (heroes) goes, group 1 (the manager's announcement) stays.
  server.service.removeBufferedOfGroup(0);
  ASSERT_EQ(server.service.buffered().entries().size(), 1u);
  EXPECT_EQ(server.service.buffered().entries()[0].name, "GetCurrentGameLevel");
}
