// prefeitura: the level row of its category, the start-up level check, touch and upgrades.
#include "village/producers/prefeitura.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "state/save_keys.h"
#include "village/producers/labels.h"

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
  nivelKey_ = SaveKeys::nivel.intern(prefs, tipo);
  buildKey_ = SaveKeys::build.intern(prefs, tipo);
  construindoKey_ = SaveKeys::construindo.intern(prefs, tipo);
  custoKey_ = SaveKeys::custoevolucao.intern(prefs, tipo);
  moedaKey_ = prefs.key(SaveKeys::moeda);
  elixirKey_ = prefs.key(SaveKeys::elixir);
  buildingKey_ = prefs.key(SaveKeys::building);
  slotKeys_.intern(prefs);
  rowKeys_.intern(prefs, tipo);
  table_ = categoryTable(categoria);
  if (table_) rowKeys_.capacity = capacityKey(prefs, table_->capacity, tipo);
}

void prefeitura::start() {
  ensureBound();
  nivel = prefs_->getInt(nivelKey_);
  // A building that was never completed counts as level 1 once it stands a second.
  startRoutine(1.0, [this] {
    if (nivel <= 0) prefs_->setInt(nivelKey_, 1);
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
  build = prefs.getInt(buildKey_);
  moeda = prefs.getInt(moedaKey_);
  custoevolucao = prefs.getInt(custoKey_);
  showText(priceLabel, std::to_string(custoevolucao));
  const std::string level = levelText(nivel);
  showText(levelLabel1, level);
  showText(levelLabel2, level);
  elixir = prefs.getInt(elixirKey_);
  building1 = prefs.getInt(buildingKey_);
  showText(nameLabel1, nomepredio);
  showText(nameLabel2, nomepredio);

  // 4. Level.
  nivel = prefs.getInt(nivelKey_);
}

void prefeitura::onMouseDown() {
  ensureBound();
  prefs_->setInt(buildingKey_, tipo);
}

void prefeitura::upgrade() {
  ensureBound();
  upgradeWith(moedaKey_, nopode);
}

void prefeitura::upgrade2() {
  ensureBound();
  upgradeWith(elixirKey_, nopode2);
}

void prefeitura::upgradeWith(platform::PrefKey currency, const engine::ObjectRef& notice) {
  // The price as the save holds it now: the copy is stale before the first frame.
  custoevolucao = prefs_->getInt(custoKey_);
  const UpgradeOrder order{currency, custoevolucao, construindoKey_, buildKey_};
  switch (startUpgrade(*prefs_, slotKeys_, order, construtor)) {
    case UpgradeResult::Started:
      startRoutine(5.0, [this] { setShown(efeitoevoluir, false); });
      break;
    case UpgradeResult::ShortOfCurrency:
      setShown(notice, true);
      break;
    case UpgradeResult::NoBuilder:
      break;
  }
}

}  // namespace village
