// gerenciartreino: the training panel. Shows the army against the barracks' training capacity,
// the elixir and gems, and each troop kind's card area once the barracks unlocked it; writes
// the army size "treinadas" and the capacity "totaltropas" every frame.
#pragma once

#include <array>
#include <optional>

#include "battle/common/army_counts.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class gerenciartreino : public engine::Component, public ArmyCounts {
 public:
  /// The twelve card areas, one per kind: area k+1 shows once "heroblock" >= k.
  engine::ObjectRef ativo1, ativo2, ativo3, ativo4, ativo5, ativo6;
  engine::ObjectRef ativo7, ativo8, ativo9, ativo10, ativo11, ativo12;
  /// The notice that elixir is short (a card shows it; fechareli hides it).
  engine::ObjectRef avisoelixir;
  /// Army against capacity ("7/20"), elixir and gems, each shown in two places.
  engine::Ref<engine::UiText> totaltropastx, totaltropas2tx, elixirtx, elixir2tx, gematx, gema2tx;

  /// Mirrors: the army size and capacity, the four barracks' capacities, the unlock counter,
  /// the card used last and its kind's queue, elixir and gems.
  int treinadas = 0;
  int maxtropa1 = 0, maxtropa2 = 0, maxtropa3 = 0, maxtropa4 = 0;
  int totaltropas = 0;
  int heroblock = 0;
  int hero = 0;
  int totalboneco = 0;
  int elixir = 0;
  int gema = 0;

  void awake() override;
  void update() override;
  /// Hides the short-of-elixir notice.
  void fechareli();

  static void reflect(engine::Reflect<gerenciartreino>& r);

 private:
  std::array<const engine::ObjectRef*, 12> areas() const;

  platform::PrefsStore* prefs_ = nullptr;
  ArmyKeys army_;
  std::array<platform::PrefKey, 4> maxtropaKeys_;
  std::optional<platform::PrefKey> queueKey_;  ///< "totalboneco"+hero
  int queueOf_ = 0;
  platform::PrefKey elixirKey_, gemaKey_, heroKey_, heroblockKey_, treinadasKey_, totaltropasKey_;
};

}  // namespace battle
