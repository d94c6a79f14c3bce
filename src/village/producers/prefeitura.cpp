// prefeitura: the level row of its category, the start-up level check, touch and upgrades.
#include "village/producers/prefeitura.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "state/save_keys.h"

namespace village {

QUILL_COMPONENT(prefeitura);

using state::SaveKeys;

namespace {

/// The key a category's capacity is written under ("maxgold"+id, ...); unset for none.
platform::PrefKey capacityKey(platform::PrefsStore& prefs, CapacityKey which, int id) {
  switch (which) {
    case CapacityKey::Gold:
      return SaveKeys::maxgoldStorage.intern(prefs, id);
    case CapacityKey::Elixir:
      return SaveKeys::maxelixirStorage.intern(prefs, id);
    case CapacityKey::Troops:
      return SaveKeys::maxtropa.intern(prefs, id);
    case CapacityKey::None:
      break;
  }
  return {};
}

}  // namespace

void prefeitura::ensureBound() {
  if (prefs_) return;
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs_ = &prefs;
  keys_.intern(prefs, tipo);
  slotKeys_.intern(prefs);
  rowKeys_.intern(prefs, tipo);
  table_ = categoryTable(categoria);
  if (table_) rowKeys_.capacity = capacityKey(prefs, table_->capacity, tipo);
}

void prefeitura::start() {
  ensureBound();
  nivel = prefs_->getInt(keys_.nivel);
  // A building that was never completed counts as level 1 once it stands a second.
  startRoutine(1.0, [this] {
    if (nivel <= 0) prefs_->setInt(keys_.nivel, 1);
  });
}

void prefeitura::update() {
  platform::PrefsStore& prefs = *prefs_;

  // 1. Builder slots.
  copySlots(prefs, slotKeys_);

  // 2. The row of the level read last frame.
  if (table_) {
    if (const LevelRow* row = findRow(table_->rows, nivel)) writeLevelRow(prefs, rowKeys_, *row);
  }

  // 3. Copies and labels.
  build = prefs.getInt(keys_.build);
  moeda = prefs.getInt(keys_.moeda);
  custoevolucao = prefs.getInt(keys_.custoevolucao);
  elixir = prefs.getInt(keys_.elixir);
  building1 = prefs.getInt(keys_.building);
  showLabels(nivel, nomepredio, custoevolucao);

  // 4. Level.
  nivel = prefs.getInt(keys_.nivel);
}

void prefeitura::onMouseDown() {
  ensureBound();
  prefs_->setInt(keys_.building, tipo);
}

void prefeitura::upgrade() {
  ensureBound();
  upgradeWith(keys_.moeda, nopode);
}

void prefeitura::upgrade2() {
  ensureBound();
  upgradeWith(keys_.elixir, nopode2);
}

void prefeitura::upgradeWith(platform::PrefKey currency, const engine::ObjectRef& notice) {
  // The price as the save holds it now: the copy is stale before the first frame.
  custoevolucao = prefs_->getInt(keys_.custoevolucao);
  const UpgradeOrder order{currency, custoevolucao, keys_.construindo, keys_.build};
  upgradeWithLooks(*this, *prefs_, slotKeys_, order, construtor, {efeitoevoluir, 5.0, notice});
}

}  // namespace village
