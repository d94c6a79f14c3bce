// A co-op session without the game on top: one server and its clients, each a real
// NetService, making the adventure's per-frame calls (every hero's pose and worn items from
// its owner, every monster's walk and every living character's state from the server, the
// level announcement) and mirroring what they receive, so traffic and agreement can be
// measured on the real service.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/net/net_service.h"

namespace benchnet {

/// What one peer knows of the characters and the level.
struct Mirror {
  std::map<net::ViewId, int> hp;  ///< by character, from "StateUpdate"
  std::string level;
  std::int32_t prefix = 0;
};

/// One peer: its service and what its game code was told.
struct Peer {
  Peer();
  net::NetService service;
  Mirror mirror;
  net::ViewId hero = 0;
  int connects = 0, disconnects = 0;
  std::uint64_t callsReceived = 0;
};

/// The server's truth of one character.
struct Character {
  bool monster = false;
  int hp = 100, maxHp = 100;
  float angle = 0;
};

struct ModelOptions {
  int peers = 2;  ///< the server and peers - 1 clients
  int monsters = 10;
  std::uint32_t seed = 1;
  /// Damage, regeneration, deaths and respawns on the server (off: the state never changes).
  bool eventful = false;
  /// Seconds between level changes when eventful (0: never).
  double levelEvery = 0;
  /// false: "StateUpdate" and "InventoryUpdate" only when their values changed (a what-if
  /// against the game's every frame, same calls, same arguments).
  bool stateEveryFrame = true;
};

class CoopModel {
 public:
  explicit CoopModel(ModelOptions options);
  ~CoopModel();

  /// Starts the server on loopback, connects the clients (client i to `route(i, port)`, the
  /// server's own address by default), instantiates every hero and the monsters and waits
  /// until every peer sees them all. False on failure (with a line on stderr).
  bool start(
      const std::function<std::pair<std::string, std::uint16_t>(int, std::uint16_t)>& route = {});
  /// One game frame at game time `now` seconds (`dt` long): the per-frame calls of every
  /// peer, then every service pumped. `changes` lets the server change HP and levels.
  void frame(double now, double dt, bool changes);
  /// Pumps without new calls (to let what is in flight arrive).
  void pumpOnly();

  /// Peers whose view of HP, characters or level differs from the server's (0: in step),
  /// with a description of the first difference in `first`.
  int desynced(std::string* first = nullptr) const;

  Peer& server() { return *peers_[0]; }
  const std::vector<std::unique_ptr<Peer>>& peers() const { return peers_; }
  std::uint64_t levelChanges() const { return levelChanges_; }
  std::uint64_t deaths() const { return deaths_; }
  std::size_t characters() const { return characters_.size(); }

 private:
  void spawnMonster();
  void changeLevel();
  void serverEvents(double now, double dt);
  void bind(Peer& p);

  ModelOptions o_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::map<net::ViewId, Character> characters_;  ///< the server's, heroes and monsters
  std::mt19937 rng_;
  double lastRegen_ = 0, lastLevel_ = 0;
  int levelNumber_ = 1;
  std::uint64_t levelChanges_ = 0, deaths_ = 0;
  std::map<net::ViewId, int> lastSentHp_;
  bool wornSent_ = false;
};

/// The worn-items text of a hero with six attachment points, three worn.
std::string wornItemsText();

}  // namespace benchnet
