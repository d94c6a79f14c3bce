// The co-op session model: its start, its frame of per-frame calls and its agreement check.
#include "coop_traffic_model.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "platform/net/coop_calls.h"

namespace benchnet {

using namespace net;

namespace {
/// The fixed id of the scene's co-op manager object, registered on every peer.
constexpr ViewId kManagerView = kFirstViewId + 1;
// The first entry is the level the session starts in; level changes step through the rest in this
// order and wrap around.
const char* kLevels[] = {"adventure_field", "adventure_glade", "adventure_dungeon",
                         "adventure_camp"};

NetConfig sessionConfig() {
  NetConfig c;
  // 32 clients is the session's limit; a 33-peer run needs all of them.
  c.maxConnections = 32;
  return c;
}
}  // namespace

std::string wornItemsText() {
  // The heroes' prefabs have four attachment points (the game's own text format).
  return "7,12,3,0,|True,True,True,False,";
}

Peer::Peer() : service(coopCalls(), sessionConfig()) {}

// Each peer is stored before it is bound, because bind() recognises the server by comparing
// against peers_.front(). The handlers keep references to the Peer, which stay valid as the vector
// grows since each one sits behind its own unique_ptr.
CoopModel::CoopModel(ModelOptions options) : o_(options), rng_(options.seed) {
  for (int i = 0; i < o_.peers; ++i) {
    peers_.push_back(std::make_unique<Peer>());
    bind(*peers_.back());
  }
}

CoopModel::~CoopModel() = default;

void CoopModel::bind(Peer& p) {
  const bool isServer = &p == peers_.front().get();
  NetHandlers& h = p.service.handlers();
  h.connectedToServer = [&p] {
    ++p.connects;
    // The server never connects to itself, so start() registers this view for it separately.
    p.service.registerView(kManagerView, 1);
  };
  h.disconnectedFromServer = [&p](DisconnectReason r, bool) {
    ++p.disconnects;
    std::cerr << "bench_net: a client lost its server (reason " << static_cast<int>(r) << ")\n";
  };
  if (isServer)
    h.peerDisconnected = [](PeerId id) {
      std::cerr << "bench_net: the server lost client " << id << "\n";
    };
  // Arguments are read by position and exact type, so a change to the argument lists sent in
  // frame(), start() or changeLevel() must be matched here.
  h.call = [&p](const Call& c) {
    ++p.callsReceived;
    if (c.name == "StateUpdate") {
      p.mirror.hp[c.view] = std::get<int>(c.args[0]);
    } else if (c.name == "GetCurrentGameLevel") {
      p.mirror.level = std::get<std::string>(c.args[0]);
      p.mirror.prefix = std::get<int>(c.args[1]);
    } else if (c.name == "SceneLoadLevel") {
      // As the game's level change: the new prefix from here on, the old level's calls
      // no longer reach anything.
      p.mirror.level = std::get<std::string>(c.args[0]);
      p.mirror.prefix = std::get<int>(c.args[1]);
      p.service.setLevelPrefix(p.mirror.prefix);
    }
  };
  h.instantiate = [this, &p, isServer](const Instantiation& i) {
    // Living characters have at least 1 HP, so -1 can never match the server's value and
    // desynced() reports the character until a "StateUpdate" arrives.
    p.mirror.hp.emplace(i.view, -1);  // known once its first state arrives
    // This is the only place characters_ gains entries, for heroes of every peer as well as
    // monsters.
    if (isServer) characters_[i.view] = Character{i.prefab == "Monster", 100, 100, 0};
  };
  // Only the mirror is cleaned here; whoever destroys a monster on the server must also erase it
  // from characters_.
  h.destroy = [&p](ViewId v) { p.mirror.hp.erase(v); };
}

bool CoopModel::start(
    const std::function<std::pair<std::string, std::uint16_t>(int, std::uint16_t)>& route) {
  Peer& s = server();
  // Port 0 lets the system pick a free port; the clients are given the real one from port() below.
  if (!s.service.startServer(0, "127.0.0.1")) return false;
  s.service.registerView(kManagerView, 1);
  s.service.setLevelPrefix(1);
  // Buffered because no client is connected yet: those that join later still learn the level and
  // prefix.
  s.service.send(kManagerView, "GetCurrentGameLevel", Target::AllBuffered,
                 {std::string(kLevels[0]), 1});
  s.hero = s.service.instantiate("Hero", 0, glm::vec3(0));
  for (int i = 0; i < o_.monsters; ++i) spawnMonster();
  for (std::size_t i = 1; i < peers_.size(); ++i) {
    auto [ip, port] = route ? route(static_cast<int>(i), s.service.port())
                            : std::pair<std::string, std::uint16_t>{"127.0.0.1", s.service.port()};
    if (!peers_[i]->service.connect(ip, port)) return false;
  }
  auto all = [&](const std::function<bool(Peer&)>& ok) {
    for (auto& p : peers_)
      if (!ok(*p)) return false;
    return true;
  };
  // Polls about once a millisecond for up to 30 seconds, pumping every peer from this thread,
  // since nothing else here moves the connections forward.
  auto wait = [&](const std::function<bool()>& done, const char* what) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      pumpOnly();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::cerr << "bench_net: timed out waiting for " << what << "\n";
    return false;
  };
  if (!wait([&] { return all([&](Peer& p) { return &p == &s || p.connects == 1; }); },
            "the clients to connect"))
    return false;
  for (std::size_t i = 1; i < peers_.size(); ++i)
    peers_[i]->hero = peers_[i]->service.instantiate("Hero", 0, glm::vec3(float(i), 0, 0));
  // The manager view, one hero per peer and the monsters: 2 peers and 10 monsters make 1 + 2 + 10
  // = 13 objects.
  const std::size_t objects = 1 + peers_.size() + static_cast<std::size_t>(o_.monsters);
  return wait([&] { return all([&](Peer& p) { return p.service.objectCount() == objects; }); },
              "every peer to see every character");
}

void CoopModel::spawnMonster() {
  // Positions come from the same generator as hits and damage, so an extra draw anywhere changes
  // the rest of a seeded run.
  std::uniform_real_distribution<float> at(-20, 20);
  server().service.instantiate("Monster", 0, glm::vec3(at(rng_), 0, at(rng_)));
}

void CoopModel::changeLevel() {
  Peer& s = server();
  // As the game's door: the level's buffered calls go, everybody moves with the next prefix,
  // and the new level has monsters of its own.
  s.service.removeBufferedOfGroup(0);
  s.service.removeBufferedOfGroup(1);
  // levelNumber_ starts at 1, so the first change goes to "adventure_glade"; the fourth has index
  // 4 % 4 = 0 and returns to "adventure_field".
  const char* level = kLevels[levelNumber_++ % std::size(kLevels)];
  s.service.send(kManagerView, "SceneLoadLevel", Target::All,
                 {std::string(level), s.mirror.prefix + 1, std::string("Door1")});
  // Collected first, because erasing from characters_ inside the loop over it would invalidate the
  // iterator. Heroes are left out and keep their HP across the change.
  std::vector<ViewId> monsters;
  for (const auto& [view, c] : characters_)
    if (c.monster) monsters.push_back(view);
  for (ViewId v : monsters) {
    s.service.destroy(v);
    characters_.erase(v);
  }
  for (int i = 0; i < o_.monsters; ++i) spawnMonster();
  levelChanges_ += 1;
}

void CoopModel::serverEvents(double now, double dt) {
  Peer& s = server();
  // At most one point per call, however long the gap, and never above maxHp.
  if (now - lastRegen_ >= 1.0) {
    lastRegen_ = now;
    for (auto& [view, c] : characters_) c.hp = std::min(c.maxHp, c.hp + 1);
  }
  // A draw below dt is a hit: with dt = 1/60 each character is hit in one frame of 60 on average,
  // whatever the frame rate.
  std::uniform_real_distribution<double> chance(0, 1);
  std::uniform_int_distribution<int> damage(1, 15);
  // Deaths are handled after the loop, since removing the dead and spawning replacements both
  // change characters_.
  std::vector<ViewId> dead;
  for (auto& [view, c] : characters_) {
    // About one hit a second on each character.
    if (chance(rng_) >= dt) continue;
    c.hp -= damage(rng_);
    if (c.hp > 0) continue;
    if (c.monster) {
      dead.push_back(view);
    } else {
      // Reset before frame() sends any state, so no peer sees a hero at zero or less.
      c.hp = c.maxHp;  // a hero respawns at full health
    }
  }
  for (ViewId v : dead) {
    // Sent while the view still exists; the destroy follows.
    s.service.send(v, "Dead", Target::AllBuffered, {});
    s.service.destroy(v);
    characters_.erase(v);
    deaths_ += 1;
    // One replacement per death keeps the number of monsters at o_.monsters.
    spawnMonster();
  }
  if (o_.levelEvery > 0 && now - lastLevel_ >= o_.levelEvery) {
    lastLevel_ = now;
    changeLevel();
  }
}

// Incoming calls are handled first, then the server's state changes, then the sends, so each
// "StateUpdate" carries this frame's HP. The flush comes last, after every peer has queued its
// calls.
void CoopModel::frame(double now, double dt, bool changes) {
  for (auto& p : peers_) p->service.pump();
  Peer& s = server();
  if (changes && o_.eventful) serverEvents(now, dt);
  // Forgets characters that are gone, so the map doesn't grow with every death and level change.
  if (!o_.stateEveryFrame)
    std::erase_if(lastSentHp_, [&](const auto& e) { return !characters_.count(e.first); });
  for (const auto& [view, c] : characters_) {
    auto sent = lastSentHp_.find(view);
    if (o_.stateEveryFrame || sent == lastSentHp_.end() || sent->second != c.hp) {
      // Only the first argument varies and is mirrored; the others are constants that give the
      // call its size.
      s.service.send(view, "StateUpdate", Target::All, {c.hp, 50, 10, 100, 3, 5, 5, 5, 12});
      if (!o_.stateEveryFrame) lastSentHp_[view] = c.hp;
    }
    if (c.monster) {
      // The view id shifts each monster along the circle: at now = 2, view 100 is at 2 + 100 % 97
      // = 5 radians.
      const float a = static_cast<float>(now) + static_cast<float>(view % 97);
      s.service.send(view, "MoveToPosition", Target::All,
                     {glm::vec3(10 * std::cos(a), 0, 10 * std::sin(a)), 1.0f});
    }
  }
  s.service.send(kManagerView, "GetCurrentGameLevel", Target::AllBuffered,
                 {s.mirror.level, s.mirror.prefix});
  const std::string worn = wornItemsText();
  for (auto& p : peers_) {
    // A hero of 0 has not been instantiated yet, and one its own service doesn't know can't be
    // moved.
    if (!p->hero || !p->service.knows(p->hero)) continue;
    const float a = static_cast<float>(now * 0.5 + p->hero % 13);
    p->service.send(p->hero, "MoveToPositionRotation", Target::Others,
                    {glm::vec3(5 * std::cos(a), 0, 5 * std::sin(a)),
                     glm::angleAxis(a, glm::vec3(0, 1, 0)), 1.0f, 3.5f});
    // The worn text never changes, so without per-frame state it goes out in the first frame only.
    // wornSent_ is set after the loop so that every peer gets its turn.
    if (o_.stateEveryFrame || !wornSent_)
      p->service.send(p->hero, "InventoryUpdate", Target::Others, {worn});
  }
  wornSent_ = true;
  for (auto& p : peers_) p->service.flush();
}

void CoopModel::pumpOnly() {
  for (auto& p : peers_) p->service.pump();
}

// Compares each client with the server and keeps one reason per client: level first, then the
// number of characters, then HP. Updates still in flight count as differences, so let them arrive
// with pumpOnly() before calling.
int CoopModel::desynced(std::string* first) const {
  int out = 0;
  const Peer& s = *peers_.front();
  for (std::size_t i = 1; i < peers_.size(); ++i) {
    const Peer& p = *peers_[i];
    std::string why;
    if (p.mirror.level != s.mirror.level || p.mirror.prefix != s.mirror.prefix)
      why = "level " + p.mirror.level + "/" + std::to_string(p.mirror.prefix) + " vs " +
            s.mirror.level + "/" + std::to_string(s.mirror.prefix);
    else if (p.mirror.hp.size() != characters_.size())
      why = std::to_string(p.mirror.hp.size()) + " characters vs " +
            std::to_string(characters_.size());
    else
      for (const auto& [view, c] : characters_) {
        // The sizes are equal here, so finding every server character in the mirror also proves
        // that the mirror holds no extra ones.
        auto it = p.mirror.hp.find(view);
        if (it == p.mirror.hp.end() || it->second != c.hp) {
          why = "HP of " + std::to_string(view) + ": " +
                (it == p.mirror.hp.end() ? std::string("missing") : std::to_string(it->second)) +
                " vs " + std::to_string(c.hp);
          break;
        }
      }
    if (why.empty()) continue;
    // Written for the first differing peer only; when all agree the caller's string is left
    // untouched.
    if (first && out == 0) *first = "peer " + std::to_string(i) + ": " + why;
    ++out;
  }
  return out;
}

}  // namespace benchnet
