// sampletimer3: the training slot of one troop kind. Turns the kind's queued units into trained
// units one at a time, each when the kind's training time has run out on the trusted clock,
// and sells finishing the current unit for gems.
//
// The slot is Counting (time left), Due (time out, `block` 0: the next frame counts the unit)
// or Blocked (`block` 1: shows "Completed!"). A blocked slot is idle: its countdown starts
// when a unit waits and the army has room, so every queued unit trains for the kind's full
// time and n queued units make n trained ones. The unit in training stays in the queue count
// until it is done. `block` lives only in memory, so a slot created again finishes a unit
// whose time ran out while the village was closed in its first frame. Unlike the building
// countdowns, the end time is written only when a unit starts (no saving on pause or quit),
// and "0" once nothing is in training.
#pragma once

#include <optional>

#include "battle/common/army_counts.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"
#include "state/countdown.h"

namespace battle {

class sampletimer3 : public engine::Component, public ArmyCounts {
 public:
  /// The kind this slot trains (0..11), set in the scene.
  int tipo = 0;
  /// Time left, the bar of the remaining share, the finishing price (two texts).
  engine::Ref<engine::UiText> tempo1;
  engine::Ref<engine::UiImage> barrasobe;
  engine::Ref<engine::UiText> custotx, valorpraconcluirtx;
  /// The slot's panel, hidden when it finds its queue empty.
  engine::ObjectRef desligartela;
  /// Played when a unit is finished.
  engine::ObjectRef concluiraudio;

  /// Training time of one unit, seconds ("tempoheroblock"+tipo at creation and each start).
  float tempogeral1 = 0.0f;
  /// Units waiting in the queue ("totalboneco"+tipo).
  int totalboneco = 0;
  /// 1 once the current unit was counted and no new one has started.
  int block = 0;
  /// Gems to finish now, and the per-hour figure it comes from.
  int custo = 0;
  float valorpraconcluir = 0.0f;
  /// Share of the unit's time still to run (the bar's fill).
  float valordabarra1 = 0.0f;
  /// The previous frame's remaining time in parts and in seconds, and the seconds elapsed.
  int hora1 = 0, minuto1 = 0, segundo1 = 0;
  float atual = 0.0f;
  float somageral = 0.0f;
  /// Mirrors of "treinadas", "totaltropas" and "gema".
  int treinadas = 0, totaltropas = 0, gema = 0;

  void awake() override;
  void update() override;

  /// Finishes the current unit now for `custo` gems (nothing is paid with none in training).
  void concluir();
  /// Starts the next waiting unit, unless none waits or the army is at its capacity.
  void resetar();
  /// Restarts the current unit's countdown from its full length.
  void addtempoQuarto();

  const state::CountdownTimer& countdown() const { return timer_; }

  static void reflect(engine::Reflect<sampletimer3>& r);

 private:
  /// Counts the current unit into the army and starts the next one if any waits.
  void finishUnit();

  platform::PrefsStore* prefs_ = nullptr;
  ArmyKeys army_;
  platform::PrefKey tropaKey_, queueKey_, timeKey_, endKey_, treinadasKey_, totaltropasKey_,
      gemaKey_;
  /// A unit of the queue is in training (its countdown runs); false while the slot is idle.
  bool training_ = false;
  state::CountdownTimer timer_;
};

}  // namespace battle
