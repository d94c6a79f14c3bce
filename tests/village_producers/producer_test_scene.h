// A one-producer village for the producer tests: the gold mine or the elixir collector with
// every label and object it drives, and helpers to age its countdown and read its fields.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/clock/date_time.h"
#include "support/game_harness.h"
#include "village/producers/producer.h"

namespace producer_test {

/// What differs between the two producers, as the tests see it.
struct Kind {
  const char* type;       ///< registered component name
  int tipo;               ///< a building id of that kind
  const char* collected;  ///< the currency a collection pays into
  const char* paidIn;     ///< the currency an upgrade costs
  const char* capPrefix;  ///< the cap key's prefix
};

inline constexpr Kind kGoldMine{"goldmine", 1, "moeda", "elixir", "maxgoldprod"};
inline constexpr Kind kElixirCollector{"elixirmine", 8, "elixir", "moeda", "maxelixirprod"};

/// Test names and failure messages show the kind, not a byte dump.
inline void PrintTo(const Kind& kind, std::ostream* os) {
  *os << kind.type << " " << kind.tipo;
}

inline std::string key(const char* prefix, int id) {
  return prefix + std::to_string(id);
}

/// The scene: "Producer" and the objects it references (hidden ones as "/Name" paths).
inline std::string sceneFor(const Kind& kind, float tempogeral = 0.0f) {
  return std::string(R"({"objects": [
  {"name": "Producer", "components": [{"type": ")") +
         kind.type + R"(", "tipo": )" + std::to_string(kind.tipo) + R"(, "tempogeral": )" +
         std::to_string(tempogeral) + R"(,
     "nomepredio": "Producer", "levelLabel1": "@/Level 1", "levelLabel2": "@/Level 2",
     "nameLabel1": "@/Name 1", "nameLabel2": "@/Name 2", "priceLabel": "@/Price",
     "efeito1": "@/Collect effect", "efeitoevoluir": "@/Upgrade effect", "nopode": "@/Not enough",
     "alerta_gold": "@/Bubble", "decoleta_gold": "@/Can collect",
     "nocoleta_gold": "@/Nothing to collect", "basebuilding": "@/Base", "somcoleta": "@/Sound"}]},
  {"name": "Level 1", "textMesh": {}}, {"name": "Level 2", "textMesh": {}},
  {"name": "Name 1", "textMesh": {}}, {"name": "Name 2", "textMesh": {}},
  {"name": "Price", "text": {}},
  {"name": "Collect effect", "active": false}, {"name": "Upgrade effect", "active": false},
  {"name": "Not enough", "active": false}, {"name": "Bubble", "active": false},
  {"name": "Can collect", "active": false}, {"name": "Nothing to collect", "active": false},
  {"name": "Base", "active": false}, {"name": "Sound", "active": false}
]})";
}

/// A game with one producer of a kind.
class ProducerGame {
 public:
  explicit ProducerGame(const Kind& kind) : kind_(kind) { engine::setLogToStderr(false); }
  ~ProducerGame() { engine::setLogToStderr(true); }

  /// Stores a countdown that ended `seconds` ago (before the producer starts).
  void endedSecondsAgo(double seconds) {
    const platform::DateTime end = game.trusted.nowUtc() - platform::TimeSpan::fromSeconds(seconds);
    game.prefs.setString(key("unbiasedTimer", kind_.tipo),
                         std::to_string(platform::encodeStoredTimeAsLocal(end)));
  }
  /// Loads the producer at `level` and steps until its amount, cap and payout step reflect
  /// the clock (three frames: the cap and the step each lag a frame).
  void load(int level, float tempogeral = 0.0f) {
    game.prefs.setInt(key("nivel", kind_.tipo), level);
    game.loadJson(sceneFor(kind_, tempogeral));
    game.step(3);
  }

  /// Calls f with the producer component (goldmine or elixirmine).
  template <class F>
  decltype(auto) producer(F&& f) {
    engine::GameObject& o = game.get("Producer");
    if (auto* g = o.getComponent<village::goldmine>()) return f(*g);
    return f(*o.getComponent<village::elixirmine>());
  }
  float held() {
    return producer([](auto& p) { return p.goldmine1; });
  }
  int pode() {
    return producer([](auto& p) { return p.pode; });
  }
  bool shown(const std::string& name) { return game.get("/" + name).activeSelf(); }
  int collected() { return game.i(kind_.collected); }
  int paidIn() { return game.i(kind_.paidIn); }
  int id() const { return kind_.tipo; }
  const Kind& kind() const { return kind_; }

  testing_support::GameHarness game;

 private:
  Kind kind_;
};

}  // namespace producer_test
