// Sample2timer: a building's construction countdown. It runs the construction or upgrade to
// completion (level, experience, builder, barracks unlock) and sells finishing early.
//
// Where a building slot hosts it, and why
// ---------------------------------------
// The countdown and the construction marker (tagReforma) sit on the building slot's root
// object, never on the construction scaffold, and gate themselves on the construction state:
//
//   Gold Mine 2                 root object (hidden until the mine is bought)
//     components, in this order:
//       goldmine      tipo 2 ...        the building component (or elixirmine, prefeitura)
//       ger_building  tipo 2, base1 "@./Base", setaverde "@./Seta", pronto "@./Pronto",
//                     progresso "@./Obra", scriptgold "@."
//       Sample2timer  tipo 2, tipo2 1002, tempo1 "@./Obra/Tempo 1", tempo2 "@./Obra/Tempo 2",
//                     barrasobe "@./Obra/Barra", custotx, efeitoevoluir "@./Efeito",
//                     telaconcluir, telaviso, somconcluir
//       tagReforma    tipo 2, progress "@./Marcador"
//     children:
//       Base          the scaled body (4, or 4.4 while selected)
//       Pronto        the finished model
//       Obra          the scaffold: the countdown labels (TextMesh) and the bar (UiImage)
//       Seta          the selection arrow
//       Efeito        the upgrade effect, hidden (not under Obra: it shows after completion)
//       Marcador      the construction marker (not under Obra: its tag must stay findable)
//
// - The countdown works only while the site is open: "build"+id is 0 or 1, or it is 2 after
//   finishing early with gold or elixir while that builder is still on site ("construindo"+id
//   names a slot). Releasing the builder also writes "construindo"+id = 0, which closes the
//   site; a closed countdown shows nothing and frees nothing, so a finished building never
//   frees a slot another building has taken since. The site opens again when an upgrade sets
//   "build"+id back to 1; the countdown then restarts itself for "tempobuild"+id seconds, so
//   no button has to call resetar or checar for an upgrade. A site that was never started
//   ("build"+id 0 in the first frame) starts a fresh countdown rather than a stale stored one.
// - Why not on the scaffold: the scaffold is hidden at "build"+id 2, which would keep the
//   builder of a site finished with gold or elixir busy for good, drop the routine that hides
//   the upgrade effect after 5 s, and leave a stale end time for the next upgrade (start runs
//   only once per object).
// - Order matters: the building component (it writes "tempobuild"+id) and its display come
//   before the countdown, and the countdown before the marker. The countdown reads its
//   duration in its first frame, after the building wrote its level row; the marker takes a
//   new site over ("build"+id 0 -> 1) in its first frame, after the countdown ticked once, so
//   a building that needs no time (a level-0 producer) completes as new, for 10 experience.
// - tipo2 is the countdown id ("unbiasedTimer"+tipo2): use 1000 + tipo, which no other
//   countdown uses (producers and the town hall use their building id).
// - The finish panel (telaconcluir) has three buttons bound to concluir (gems), concluir2
//   (gold) and concluir3 (elixir) of this component; it and the progress bar show only while
//   the building is being built ("build"+id is not 2). telaviso is the not-enough notice.
//   checar, checar2 and addtempoQuarto are bindable but need no wiring.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"
#include "state/countdown.h"
#include "village/common/countdown_fields.h"

namespace village {

class Sample2timer : public engine::Component, public CountdownFields {
 public:
  /// Building id (suffix of "build", "nivel", "construindo", "tempobuild").
  int tipo = 0;
  /// Countdown id: the end time is stored under "unbiasedTimer"+tipo2.
  int tipo2 = 0;
  /// Duration in seconds, "tempobuild"+id (read every frame and again at each restart).
  float tempogeral = 0.0f;
  /// Builder slot working on the building, "construindo"+id.
  int construtor = 0;
  /// Building level, "nivel"+id.
  int nivel = 0;
  /// Construction state, "build"+id.
  int build1 = 0;
  /// Copies of the keys of the same names.
  int heroblock = 0, xp = 0, gema = 0, moeda = 0, elixir = 0;
  /// Finishing price per level (two gems per hour of the full duration, at least 1).
  float valorpraconcluir = 0.0f;
  /// Finishing price, in whichever currency the player finishes with.
  int custo = 0;
  /// Remaining share of the duration (the bar shows the share done, 1 - this).
  float valordabarra1 = 0.0f;
  // The countdown values of the previous frame (hora1 .. somageral) are CountdownFields.

  /// The two countdown labels.
  engine::Ref<engine::TextMesh> tempo1, tempo2;
  /// The progress bar (filled image), shown while the building is being built.
  engine::Ref<engine::UiImage> barrasobe;
  /// The finishing price label.
  engine::Ref<engine::UiText> custotx;
  /// Upgrade effect, finish panel, not-enough notice, completion sound.
  engine::ObjectRef efeitoevoluir, telaconcluir, telaviso, somconcluir;

  static constexpr const char* kCompletedText = "Completed!";
  /// Experience for a completed upgrade (or a construction the marker had started).
  static constexpr int kUpgradeXp = 20;
  /// Experience for a building that completed before anything started it.
  static constexpr int kNewBuildingXp = 10;
  static constexpr double kEffectSeconds = 5.0;
  static constexpr double kCheckDelay = 0.5;

  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  /// Finishes now for `custo` gems: level up, builder freed, troop unlock; no experience.
  void concluir();
  /// Finishes now for `custo` gold; the level and the builder follow when the end passes.
  void concluir2();
  /// Finishes now for `custo` elixir, as concluir2.
  void concluir3();
  /// Restarts the countdown for "tempobuild"+id seconds (read again), written at once.
  void resetar();
  /// After 0.5 s: starts the construction of a never-built or complete building (the town
  /// hall, never built, is only marked complete).
  void checar();
  /// After 0.5 s: "build"+id = 1.
  void checar2();
  /// Moves the end later by the elapsed part of the duration: the full duration is left again.
  void addtempoQuarto();

  /// True while the countdown does its work (see the header comment).
  bool siteOpen() const;
  const state::CountdownTimer& countdown() const { return timer_; }

  static void reflect(engine::Reflect<Sample2timer>& r) {
    r.field("tipo", &Sample2timer::tipo)
        .field("tipo2", &Sample2timer::tipo2)
        .field("tempo1", &Sample2timer::tempo1)
        .field("tempo2", &Sample2timer::tempo2)
        .field("barrasobe", &Sample2timer::barrasobe)
        .field("custotx", &Sample2timer::custotx)
        .field("efeitoevoluir", &Sample2timer::efeitoevoluir)
        .field("telaconcluir", &Sample2timer::telaconcluir)
        .field("telaviso", &Sample2timer::telaviso)
        .field("somconcluir", &Sample2timer::somconcluir)
        .method("concluir", &Sample2timer::concluir)
        .method("concluir2", &Sample2timer::concluir2)
        .method("concluir3", &Sample2timer::concluir3)
        .method("resetar", &Sample2timer::resetar)
        .method("checar", &Sample2timer::checar)
        .method("checar2", &Sample2timer::checar2)
        .method("addtempoQuarto", &Sample2timer::addtempoQuarto);
  }

 private:
  struct Keys {
    platform::PrefKey build, nivel, construindo, tempobuild, heroblock, xp, gema, moeda, elixir;
    platform::PrefKey builder[6];  // index = slot 1..5
  };

  void bindKeys();
  /// Step 1 of the frame: the fields from their keys.
  void readKeys();
  /// Starts or restarts the countdown when the site's state calls for it (see the header).
  void followSiteState();
  void showLabels(const std::string& text);
  /// The countdown's end passed on an open site.
  void finishAtEnd();
  /// Completion with `experience`: complete, level + 1, effect, experience.
  void complete(int experience);
  /// A site finished early with gold or elixir gets its level once its builder leaves.
  void settleEarlyFinish(int slot);
  /// Frees builder slot `slot` and forgets it on the building ("construindo"+id = 0).
  void releaseSlot(int slot);
  /// Barracks only: one more troop kind while fewer are unlocked than the new level.
  void unlockTroop();
  void raiseLevel();
  void showUpgradeEffect();
  /// Pays `custo` from a currency for finishing early; shows the notice when short. Returns
  /// false, changing nothing, when the construction is already complete.
  bool payFinish(platform::PrefKey currency);
  /// What every finish shares: complete, panel closed, sound.
  void markFinished();

  platform::PrefsStore* prefs_ = nullptr;
  platform::Clock* clock_ = nullptr;
  Keys keys_;
  state::CountdownTimer timer_;
  int lastBuild_ = -1;  // "build"+id seen in the previous frame; -1 before the first frame
  int lastSlot_ = 0;    // "construindo"+id seen in the previous frame
};

}  // namespace village
