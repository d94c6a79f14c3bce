// Gold mines (goldmine) and elixir collectors (elixirmine): one design over a traits struct.
// A producer turns the time since its countdown ("unbiasedTimer"+tipo) ended into unclaimed
// resource, pays it out one step per frame when tapped, writes its level row
// ("maxgoldprod"/"maxelixirprod", "hitpoint", "custoevolucao", "tempobuild" + tipo) every
// frame, and starts upgrades ("construindo"+tipo, "builder"+N, "build"+tipo, "nobuilder").
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/physics/collider.h"
#include "state/countdown.h"
#include "state/save_keys.h"
#include "village/common/producer_view.h"
#include "village/producers/builder_slots.h"
#include "village/producers/building_keys.h"
#include "village/common/building_labels.h"
#include "village/common/countdown_fields.h"
#include "village/producers/level_table.h"

namespace village {

/// The cap field of a gold mine (named as its key).
struct GoldCapField {
  /// Copy of "maxgoldprod"+tipo: the most gold the mine holds unclaimed.
  int maxgoldprod = 0;
};

/// The cap field of an elixir collector (named as its key).
struct ElixirCapField {
  /// Copy of "maxelixirprod"+tipo: the most elixir the collector holds unclaimed.
  int maxelixirprod = 0;
};

/// What makes a gold mine a gold mine.
struct GoldTraits {
  using CapField = GoldCapField;
  static constexpr int CapField::*kCap = &CapField::maxgoldprod;
  static constexpr const char* kCapName = "maxgoldprod";
  static constexpr state::SaveKeyPrefix kCapKey = state::SaveKeys::maxgoldprod;
  /// A collection pays into gold; an upgrade is paid in elixir.
  static constexpr state::SaveKey kCollectedInto = state::SaveKeys::moeda;
  static constexpr state::SaveKey kUpgradePaidIn = state::SaveKeys::elixir;
};

/// What makes an elixir collector an elixir collector.
struct ElixirTraits {
  using CapField = ElixirCapField;
  static constexpr int CapField::*kCap = &CapField::maxelixirprod;
  static constexpr const char* kCapName = "maxelixirprod";
  static constexpr state::SaveKeyPrefix kCapKey = state::SaveKeys::maxelixirprod;
  /// A collection pays into elixir; an upgrade is paid in gold.
  static constexpr state::SaveKey kCollectedInto = state::SaveKeys::elixir;
  static constexpr state::SaveKey kUpgradePaidIn = state::SaveKeys::moeda;
};

/// A resource producer. Set `tipo` (the building id) and `tempogeral` in the scene, plus the
/// labels and objects it shows; everything else it reads from the save every frame.
template <class Traits>
class Producer : public engine::Component,
                 public ProducerView,
                 public BuilderSlotFields,
                 public BuildingLabelFields,
                 public CountdownFields,
                 public Traits::CapField {
 public:
  // ---- set in the scene ----
  /// Building id (1-7 gold mines, 8-14 elixir collectors): suffixes every key it uses.
  int tipo = 0;
  /// Seconds the countdown restarts with after a collection. With 0 the amount starts from
  /// 0 again; with D it starts from D / 10 and first falls to 0 before it grows.
  float tempogeral = 0.0f;
  /// Building name shown on both name labels.
  std::string nomepredio;

  // The level, name and price labels are BuildingLabelFields (`nivel`, `nomepredio`,
  // `custoevolucao`).

  /// Collection effect: shown at every payout step, hidden 2 s later.
  engine::ObjectRef efeito1;
  /// Upgrade effect: hidden 3 s after an upgrade starts (the construction countdown shows it).
  engine::ObjectRef efeitoevoluir;
  /// "Not enough" notice: shown when an upgrade is short of the paying currency.
  engine::ObjectRef nopode;
  /// Ready-to-collect bubble over the building.
  engine::ObjectRef alerta_gold;
  /// Panel markers while this building is the one touched last: can collect / nothing to.
  engine::ObjectRef decoleta_gold, nocoleta_gold;
  /// The base object: while it is shown (the building is being placed) no bubble shows.
  /// Left unset, it counts as hidden.
  engine::ObjectRef basebuilding;
  /// The picking collider: enabled again once the amount is 2 or less.
  engine::Ref<engine::Collider> pickedbase;
  /// The collection sound's object: its audio source plays at each collection.
  engine::ObjectRef somcoleta;

  // ---- state, read from the save every frame ----
  int nivel = 0;           ///< level, "nivel"+tipo
  int build = 0;           ///< construction state, "build"+tipo
  float goldmine1 = 0.0f;  ///< unclaimed amount (gold or elixir), capped
  float soma = 0.0f;       ///< somageral / 100 of the previous frame: the payout step
  int pode = 0;            ///< 1 while a collection is being paid out
  int ganhomoeda = 0;      ///< counted out so far in the running collection
  int custoevolucao = 0;   ///< price of the next upgrade, "custoevolucao"+tipo
  int moeda = 0;           ///< copy of "moeda"
  int elixir = 0;          ///< copy of "elixir"
  int building1 = 0;       ///< copy of "building": the building touched last
  // The countdown values of the previous frame (hora1 .. somageral) are CountdownFields.

  /// Seconds until the countdown ends when nothing is stored.
  static constexpr double kDefaultDelay = 60.0;

  void start() override;
  void update() override;
  /// A tap: selects the building and, with more than 2 held, starts a collection.
  void onMouseDown() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  /// Starts a collection as a tap does, without selecting the building.
  void coletar();
  /// Upgrades with the first free builder, paying the other currency.
  void upgrade();
  /// Restarts the countdown for `tempogeral` seconds.
  void resetar();
  /// Moves the countdown's end 60 seconds later.
  void addtempo();
  /// Restarts the countdown 0.1 s from now.
  void somar1();

  /// The cap field (maxgoldprod or maxelixirprod).
  int& cap() { return this->*Traits::kCap; }
  /// What the building-state display sees: the unclaimed amount.
  float heldAmount() const override { return goldmine1; }
  const state::CountdownTimer& countdown() const { return timer_; }
  /// How often the collection sound has played.
  int collectionSoundsPlayed() const { return soundsPlayed_; }

  static void reflect(engine::Reflect<Producer>& r);

 private:
  void ensureBound();
  void ensureStarted();
  /// pode = 1 (and the sound) with more than 2 held, otherwise pode = 0.
  void beginCollection();
  void payOutStep();
  void playCollectionSound();

  state::CountdownTimer timer_;
  platform::PrefsStore* prefs_ = nullptr;
  BuildingKeys keys_;
  platform::PrefKey capKey_, blockdragKey_, collectedKey_, paymentKey_;
  BuilderSlotKeys slotKeys_;
  LevelRowKeys rowKeys_;
  int soundsPlayed_ = 0;
};

/// The gold mine (ids 1-7): produces gold, upgrades for elixir.
using goldmine = Producer<GoldTraits>;
/// The elixir collector (ids 8-14): produces elixir, upgrades for gold.
using elixirmine = Producer<ElixirTraits>;

extern template class Producer<GoldTraits>;
extern template class Producer<ElixirTraits>;

}  // namespace village
