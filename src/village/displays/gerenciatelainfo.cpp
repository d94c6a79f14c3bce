// gerenciatelainfo: the barracks panel's frame (values shown lag one frame behind their
// reads, as the panel has always shown them) and its elixir upgrade.
#include "village/displays/gerenciatelainfo.h"

#include <string>

#include "engine/game_object.h"
#include "state/save_keys.h"
#include "village/common/labels.h"

namespace village {

QUILL_COMPONENT(gerenciatelainfo);

namespace {
/// The barracks ids the four buttons stand for.
constexpr int kFirstBarracks = 40;
}  // namespace

void gerenciatelainfo::bindKeys() {
  if (prefs_) return;
  using state::SaveKeys;
  prefs_ = &service<platform::PrefsStore>();
  buildingKey_ = prefs_->key(SaveKeys::building);
  heroblockKey_ = prefs_->key(SaveKeys::heroblock);
  elixirKey_ = prefs_->key(SaveKeys::elixir);
  for (int n = 1; n <= 5; ++n) builderKeys_[n - 1] = SaveKeys::builder.intern(*prefs_, n);
}

const gerenciatelainfo::BuildingKeys& gerenciatelainfo::keysOf(int id) {
  if (id != keysId_) {
    using state::SaveKeys;
    keysId_ = id;
    keys_.nivel = SaveKeys::nivel.intern(*prefs_, id);
    keys_.hitpoint = SaveKeys::hitpoint.intern(*prefs_, id);
    keys_.custoevolucao = SaveKeys::custoevolucao.intern(*prefs_, id);
    keys_.tempobuild = SaveKeys::tempobuild.intern(*prefs_, id);
    keys_.construindo = SaveKeys::construindo.intern(*prefs_, id);
    keys_.build = SaveKeys::build.intern(*prefs_, id);
  }
  return keys_;
}

void gerenciatelainfo::start() {
  bindKeys();
}

void gerenciatelainfo::update() {
  bindKeys();
  int* busy[] = {&builder1, &builder2, &builder3, &builder4, &builder5};
  for (int n = 0; n < 5; ++n) *busy[n] = prefs_->getInt(builderKeys_[n]);

  const engine::ObjectRef* buttons[] = {&botao1, &botao2, &botao3, &botao4};
  for (int i = 0; i < 4; ++i) setShown(*buttons[i], building == kFirstBarracks + i);

  showText(hitpointtx, std::to_string(hitpoint) + " + " + std::to_string(hitpoint2));
  showBar(barra, kBarMaximum, static_cast<float>(hitpoint));
  elixir = prefs_->getInt(elixirKey_);
  showText(niveltx, std::to_string(proximaimagem));

  const BuildingKeys& k = keysOf(building);
  proximahp = nivel + 1;
  hitpoint = prefs_->getInt(k.hitpoint);
  hitpoint2 = hitpoint + kHitPointGain;
  custoevolucao = prefs_->getInt(k.custoevolucao);
  showText(custotx, std::to_string(custoevolucao));
  tempobuild = prefs_->getFloat(k.tempobuild);

  building = prefs_->getInt(buildingKey_);

  if (engine::UiImage* picture = basehero.get();
      picture && proximahp >= 0 && proximahp < static_cast<int>(heros.size())) {
    picture->sprite = heros[static_cast<std::size_t>(proximahp)];
  }
  proximaimagem = nivel + 1;

  nivel = prefs_->getInt(keysOf(building).nivel);
  heroblock = prefs_->getInt(heroblockKey_);

  // A troop kind is waiting for this level: its training time shows instead of "soon".
  const bool unlocked = nivel < heroblock;
  setShown(embreve, !unlocked);
  setShown(tempotreino, unlocked);
}

int gerenciatelainfo::firstIdleSlot() const {
  for (int n = 1; n <= 5; ++n) {
    if (prefs_->getInt(builderKeys_[n - 1]) == 0) return n;
  }
  return 0;
}

void gerenciatelainfo::upgrade2() {
  bindKeys();
  setShown(telabloqueio, false);
  const BuildingKeys& k = keysOf(building);
  // An upgrade already running is not started again (it would take a second builder and
  // pay twice).
  if (prefs_->getInt(k.build) == 1) return;
  const int slot = firstIdleSlot();
  if (slot == 0) return;
  // The price and the elixir as the save holds them now: the copies lag a frame.
  custoevolucao = prefs_->getInt(k.custoevolucao);
  elixir = prefs_->getInt(elixirKey_);
  if (elixir < custoevolucao) {
    setShown(elixiraviso, true);
    return;
  }
  construtor = slot;
  prefs_->setInt(k.construindo, slot);
  prefs_->setInt(builderKeys_[slot - 1], 1);
  elixir -= custoevolucao;
  prefs_->setInt(elixirKey_, elixir);
  prefs_->setInt(k.build, 1);
}

}  // namespace village
