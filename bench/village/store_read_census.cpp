// The per-frame store reads of each village component, as its update makes them in a quiet
// frame, multiplied out over the running components of a scene.
#include "store_read_census.h"

#include "engine/game_object.h"
#include "village/construction/sample2timer.h"
#include "village/construction/tag_reforma.h"
#include "village/displays/building_state_display.h"
#include "village/producers/prefeitura.h"
#include "village/producers/producer.h"

namespace bench_village {

namespace {

/// A read as the census lists it: a plain key, a fixed number, or the component's building id.
struct Read {
  enum class Number { None, Fixed, Tipo };
  std::string_view prefix;
  Number number = Number::None;
  int fixed = 0;
};

using Number = Read::Number;

Read plain(std::string_view key) {
  return {key, Number::None, 0};
}
Read numbered(std::string_view prefix, int n) {
  return {prefix, Number::Fixed, n};
}
Read ofTipo(std::string_view prefix) {
  return {prefix, Number::Tipo, 0};
}

/// "construtor1".."construtor5" and "builder1".."builder5", as the builder-slot copy reads them.
void addBuilderSlots(std::vector<Read>& reads) {
  for (int n = 1; n <= 5; ++n) {
    reads.push_back(numbered("construtor", n));
    reads.push_back(numbered("builder", n));
  }
}

/// gold mine / elixir collector: slots, build, moeda, custoevolucao, elixir, building, nivel, cap.
std::vector<Read> producerReads(std::string_view capPrefix) {
  std::vector<Read> r;
  addBuilderSlots(r);
  for (Read x : {ofTipo("build"), plain("moeda"), ofTipo("custoevolucao"), plain("elixir"),
                 plain("building"), ofTipo("nivel"), ofTipo(capPrefix)})
    r.push_back(x);
  return r;
}

/// Every census entry: the reads one component of the type makes per quiet frame.
const std::map<std::string, std::vector<Read>, std::less<>>& census() {
  static const std::map<std::string, std::vector<Read>, std::less<>> table = [] {
    std::map<std::string, std::vector<Read>, std::less<>> t;
    t["goldmine"] = producerReads("maxgoldprod");
    t["elixirmine"] = producerReads("maxelixirprod");

    std::vector<Read> building;
    addBuilderSlots(building);
    for (Read x : {ofTipo("build"), plain("moeda"), ofTipo("custoevolucao"), plain("elixir"),
                   plain("building"), ofTipo("nivel")})
      building.push_back(x);
    t["prefeitura"] = building;

    t["Sample2timer"] = {ofTipo("construindo"), plain("heroblock"), ofTipo("tempobuild"),
                         plain("xp"),           ofTipo("nivel"),    ofTipo("build"),
                         plain("gema"),         plain("moeda"),     plain("elixir")};

    std::vector<Read> marker;
    for (int n = 1; n <= 5; ++n) marker.push_back(numbered("temevolucao", n));
    marker.push_back(ofTipo("build"));
    t["tagReforma"] = marker;

    for (const char* display :
         {"ger_building", "gerbuildin3", "gerbuilding4", "gerbuildingready", "ger_building2"})
      t[display] = {ofTipo("build"), ofTipo("nivel")};
    t["temhut"] = {};  // writes its slot once, at start

    // The manager with nothing selected: "build" of the building touched last (none: 0), no
    // "nivel" of it.
    std::vector<Read> manager = {plain("nobuilder"), plain("treinadas")};
    addBuilderSlots(manager);
    for (Read x : {plain("blockmove"), plain("building"), numbered("build", 0), plain("gema"),
                   plain("moeda"), plain("elixir"), plain("trofeu"), plain("level"), plain("xp")})
      manager.push_back(x);
    for (int id = 20; id <= 23; ++id) manager.push_back(numbered("maxgold", id));
    for (int id = 25; id <= 28; ++id) manager.push_back(numbered("maxelixir", id));
    manager.push_back(plain("maxgema"));
    manager.push_back(plain("tutorial1"));
    t["gerenciador"] = manager;

    // The limits manager: the town-hall level, the eleven defence counters, then the economy
    // counters ("hut" twice: the huts and their builder figures).
    std::vector<Read> limits = {numbered("nivel", 100)};
    for (const char* k : {"wp_cannon", "wp_cannon2", "wp_air", "wp_air2", "wp_bomb", "wp_multibomb",
                          "wp_archer", "wp_dragao", "wp_wizard", "wp_tower", "wp_tesla", "barrack",
                          "camp", "hut", "hut", "estorage", "gstorage", "mine", "collector"})
      limits.push_back(plain(k));
    t["gerenciarbuilding"] = limits;

    t["gerenciar_coletores"] = {plain("building")};
    // Shop parts: they run only while their panel is open. A card reads its category's
    // count and limit keys (named here by the gold mine's).
    t["gecomprasoutros"] = {plain("mine"), plain("maxtotalmine"), plain("gema"), plain("moeda"),
                            plain("elixir")};
    t["ger_comprahut"] = {plain("hut"), plain("gema")};
    t["ger_resource"] = {plain("gema"), plain("moeda"), plain("elixir")};
    t["loja"] = {plain("gema"), plain("moeda"), plain("elixir")};
    t["GamePlayExample"] = {};  // shows the billing ledger, not the store

    // Placement and camera: the selection reads the drag lock; the position keeper reads its
    // keys at start only and writes them back from a routine every 2 s (same values: no change).
    t["SceneTest"] = {plain("blockdrag")};
    t["saveposition"] = {};
    t["MobileRTSCam"] = {};
    t["controlecamera"] = {};
    return t;
  }();
  return table;
}

/// The building id of a village component, or -1 for those that have none.
int tipoOf(const engine::Component& c) {
  if (auto* p = dynamic_cast<const village::goldmine*>(&c)) return p->tipo;
  if (auto* p = dynamic_cast<const village::elixirmine*>(&c)) return p->tipo;
  if (auto* p = dynamic_cast<const village::prefeitura*>(&c)) return p->tipo;
  if (auto* p = dynamic_cast<const village::Sample2timer*>(&c)) return p->tipo;
  if (auto* p = dynamic_cast<const village::tagReforma*>(&c)) return p->tipo;
  if (auto* p = dynamic_cast<const village::BuildingStateDisplay*>(&c)) return p->tipo;
  return -1;
}

}  // namespace

FrameReads censusOf(const engine::Scene& scene) {
  FrameReads out;
  for (const engine::GameObject* o : scene.objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      const std::string& type = c->typeName();
      auto entry = census().find(type);
      if (entry == census().end()) {
        ++out.uncounted[type];
        continue;
      }
      FrameReads::TypeCount& count = out.byType[type];
      ++count.components;
      count.readsEach = static_cast<int>(entry->second.size());
      const int tipo = tipoOf(*c);
      for (const Read& r : entry->second) {
        switch (r.number) {
          case Number::None:
            out.reads.push_back({r.prefix, -1});
            break;
          case Number::Fixed:
            out.reads.push_back({r.prefix, r.fixed});
            break;
          case Number::Tipo:
            out.reads.push_back({r.prefix, tipo});
            break;
        }
      }
    }
  }
  return out;
}

}  // namespace bench_village
