// prefeitura: every upgradable building other than the producers (storages, barracks,
// defences, the town hall). Its category selects the level table it writes every frame under
// its id (capacity "maxgold"/"maxelixir"/"maxtropa", "hitpoint", "custoevolucao",
// "tempobuild" + tipo); it raises "nivel"+tipo from 0 to 1 a second after it starts and
// starts upgrades paid in gold or elixir ("construindo", "builder"+N, "build", "nobuilder").
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "village/producers/builder_slots.h"
#include "village/producers/building_keys.h"
#include "village/common/building_labels.h"
#include "village/producers/level_table.h"
#include "village/producers/prefeitura_levels.h"

namespace village {

class prefeitura : public engine::Component, public BuilderSlotFields, public BuildingLabelFields {
 public:
  // ---- set in the scene ----
  /// Building id: suffixes every key it uses (100 for the town hall).
  int tipo = 0;
  /// Level-table category: 1 gold storage, 2 elixir storage, 5 barracks, 6-13 and 20 the
  /// kinds without a capacity (prefeitura_levels.h). Other numbers write no row.
  int categoria = 0;
  /// Building name shown on both name labels.
  std::string nomepredio;

  // The level, name and price labels are BuildingLabelFields (`nivel`, `nomepredio`,
  // `custoevolucao`).

  /// Shown when `upgrade` is short of gold.
  engine::ObjectRef nopode;
  /// Shown when `upgrade2` is short of elixir.
  engine::ObjectRef nopode2;
  /// Upgrade effect: hidden 5 s after an upgrade starts (the construction countdown shows it).
  engine::ObjectRef efeitoevoluir;

  // ---- state, read from the save every frame ----
  int nivel = 0;          ///< level, "nivel"+tipo
  int build = 0;          ///< construction state, "build"+tipo
  int custoevolucao = 0;  ///< price of the next upgrade, "custoevolucao"+tipo
  int moeda = 0;          ///< copy of "moeda"
  int elixir = 0;         ///< copy of "elixir"
  int building1 = 0;      ///< copy of "building": the building touched last

  void start() override;
  void update() override;
  /// A tap selects the building ("building" = tipo).
  void onMouseDown() override;

  /// Upgrades with the first free builder, paying gold.
  void upgrade();
  /// Upgrades with the first free builder, paying elixir.
  void upgrade2();

  /// The table of `categoria` (nullptr: none).
  const CategoryTable* table() const { return table_; }

  static void reflect(engine::Reflect<prefeitura>& r) {
    r.field("tipo", &prefeitura::tipo)
        .field("categoria", &prefeitura::categoria)
        .field("nomepredio", &prefeitura::nomepredio);
    reflectLabels(r);
    r.field("nopode", &prefeitura::nopode)
        .field("nopode2", &prefeitura::nopode2)
        .field("efeitoevoluir", &prefeitura::efeitoevoluir)
        .field("nivel", &prefeitura::nivel)
        .field("build", &prefeitura::build)
        .field("custoevolucao", &prefeitura::custoevolucao)
        .field("moeda", &prefeitura::moeda)
        .field("elixir", &prefeitura::elixir)
        .field("building1", &prefeitura::building1)
        .method("upgrade", &prefeitura::upgrade)
        .method("upgrade2", &prefeitura::upgrade2);
    reflectSlots(r);
  }

 private:
  void ensureBound();
  void upgradeWith(platform::PrefKey currency, const engine::ObjectRef& notice);

  platform::PrefsStore* prefs_ = nullptr;
  const CategoryTable* table_ = nullptr;
  BuildingKeys keys_;
  BuilderSlotKeys slotKeys_;
  LevelRowKeys rowKeys_;
};

}  // namespace village
