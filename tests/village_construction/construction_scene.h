// A one-site village for the construction tests: a building slot hosting the construction
// countdown and marker as the village scene does (on the slot's root), the finish panel, the
// notice and the sound, and helpers to set the save up and read the countdown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/clock/date_time.h"
#include "support/game_harness.h"
#include "village/construction/sample2timer.h"
#include "village/construction/tag_reforma.h"

namespace construction_test {

inline std::string key(const char* prefix, int id) {
  return prefix + std::to_string(id);
}

/// What the site's root carries besides the countdown: components before it (JSON objects,
/// each followed by a comma; e.g. a goldmine) and the marker after it.
struct SiteSetup {
  std::string buildingComponents;  ///< components before the countdown
  bool withMarker = true;          ///< the site also carries tagReforma
};

/// A site with the countdown only.
inline SiteSetup withoutMarker() {
  SiteSetup s;
  s.withMarker = false;
  return s;
}

/// A site whose building component comes first (e.g. R"({"type": "goldmine", "tipo": 1},)").
inline SiteSetup withBuilding(std::string components) {
  SiteSetup s;
  s.buildingComponents = std::move(components);
  return s;
}

/// The scene: "Site" (countdown labels, bar and effect under it), the finish panel, the
/// not-enough notice, the completion sound and the price label.
inline std::string siteScene(int tipo, const SiteSetup& s) {
  const std::string t = std::to_string(tipo);
  std::string marker;
  if (s.withMarker)
    marker = R"(, {"type": "tagReforma", "tipo": )" + t + R"(, "progress": "@/Site/Marcador"})";
  return R"({"objects": [
  {"name": "Site", "components": [)" +
         s.buildingComponents + R"(
     {"type": "Sample2timer", "tipo": )" +
         t + R"(, "tipo2": )" + std::to_string(1000 + tipo) + R"(,
      "tempo1": "@/Site/Obra/Tempo 1", "tempo2": "@/Site/Obra/Tempo 2",
      "barrasobe": "@/Site/Obra/Barra", "custotx": "@/Price", "efeitoevoluir": "@/Site/Efeito",
      "telaconcluir": "@/Finish panel", "telaviso": "@/Not enough", "somconcluir": "@/Sound"})" +
         marker + R"(],
   "children": [
     {"name": "Obra", "children": [
       {"name": "Tempo 1", "textMesh": {}}, {"name": "Tempo 2", "textMesh": {}},
       {"name": "Barra", "image": {}}]},
     {"name": "Efeito", "active": false},
     {"name": "Marcador", "tag": "completed", "active": false}]},
  {"name": "Finish panel"}, {"name": "Not enough", "active": false},
  {"name": "Sound", "active": false}, {"name": "Price", "text": {}}
]})";
}

/// A game with one construction site.
class SiteGame {
 public:
  explicit SiteGame(int tipo = 2) : tipo_(tipo) { engine::setLogToStderr(false); }
  ~SiteGame() { engine::setLogToStderr(true); }

  /// Stores the countdown's end `seconds` from now (negative: already passed).
  void storeEndIn(double seconds) {
    const platform::DateTime end = game.trusted.nowUtc() + platform::TimeSpan::fromSeconds(seconds);
    game.prefs.setString(key("unbiasedTimer", 1000 + tipo_),
                         std::to_string(platform::encodeStoredTimeAsLocal(end)));
  }
  /// An upgrade taken by builder slot `slot` (as the buildings start one).
  void upgradeRunning(int level, int slot, float seconds) {
    set("nivel", level);
    set("build", 1);
    set("construindo", slot);
    game.prefs.setInt(key("builder", slot), 1);
    game.prefs.setFloat(key("tempobuild", tipo_), seconds);
  }
  void load(const SiteSetup& s = {}) { game.loadJson(siteScene(tipo_, s)); }
  int tipo() const { return tipo_; }

  void set(const char* prefix, int value) { game.prefs.setInt(key(prefix, tipo_), value); }
  int get(const char* prefix) { return game.i(key(prefix, tipo_)); }
  village::Sample2timer& timer() { return game.component<village::Sample2timer>("Site"); }
  const std::string& label(int n) {
    return game.get("/Site/Obra/Tempo " + std::to_string(n)).getComponent<engine::TextMesh>()->text;
  }
  bool shown(const std::string& path) { return game.get(path).activeSelf(); }
  engine::GameObject& marker() { return game.get("/Site/Marcador"); }

  testing_support::GameHarness game;

 private:
  int tipo_;
};

}  // namespace construction_test
