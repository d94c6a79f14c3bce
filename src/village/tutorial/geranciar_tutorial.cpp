// geranciar_tutorial: the per-frame pass over the step table and the step buttons.
#include "village/tutorial/geranciar_tutorial.h"

#include "engine/engine.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"
#include "state/scene_names.h"
#include "village/common/sound.h"

namespace village {

// Runs the tutorial as a state machine whose real state is the step number in the save. Buttons
// and village conditions write a new step there; update() reads it back, looks up that step's view
// and hands it to apply(), which shows or hides screens and picks the music. The tutorial field is
// just a copy from the last pass, so a step written by a button takes effect on the next update().
// awake() has to run before everything else, because it fetches the store, the keys and the first
// step.
QUILL_COMPONENT(geranciar_tutorial);

using state::SaveKeys;
using tutorial::Screen;
using tutorial::Show;

void geranciar_tutorial::reflect(engine::Reflect<geranciar_tutorial>& r) {
  using G = geranciar_tutorial;
  r.field("tutorial", &G::tutorial)
      .field("musica1", &G::musica1)
      .field("musica2", &G::musica2)
      .field("musicabase", &G::musicabase)
      .field("tela1", &G::tela1)
      .field("tela1a", &G::tela1a)
      .field("tela1b", &G::tela1b)
      .field("tela1c", &G::tela1c)
      .field("tela2", &G::tela2)
      .field("tela3", &G::tela3)
      .field("click", &G::click)
      .field("chopdefense", &G::chopdefense)
      .field("tela4", &G::tela4)
      .field("orcs1", &G::orcs1)
      .field("orcs2", &G::orcs2)
      .field("tela5", &G::tela5)
      .field("tela6", &G::tela6)
      .field("tela7a", &G::tela7a)
      .field("tela7b", &G::tela7b)
      .field("tela7c", &G::tela7c)
      .field("tela8", &G::tela8)
      .field("tela9", &G::tela9)
      .field("tela10", &G::tela10)
      .field("tela11", &G::tela11)
      .field("tela12", &G::tela12)
      .field("tela13", &G::tela13)
      .field("tela14", &G::tela14)
      .field("tela15", &G::tela15)
      .field("tela16", &G::tela16)
      .field("tela17", &G::tela17)
      .field("tela18", &G::tela18)
      .field("tela19", &G::tela19)
      .field("tela20", &G::tela20)
      .field("tela21", &G::tela21)
      .field("treinadas", &G::treinadas)
      .field("moeda", &G::moeda)
      .field("produto", &G::produto);
  // A suffix equals the step it writes only from chama11 on. Before that they differ: chama1b
  // writes 1, chama3 writes 4, chama7 writes 6 and chama10 writes 9.
  r.method("chama1b", &G::chama1b)
      .method("chama1c", &G::chama1c)
      .method("chama2a", &G::chama2a)
      .method("chama3", &G::chama3)
      .method("chama4", &G::chama4)
      .method("chama7", &G::chama7)
      .method("chama8", &G::chama8)
      .method("chama9", &G::chama9)
      .method("chama10", &G::chama10)
      .method("chama11", &G::chama11)
      .method("chama12", &G::chama12)
      .method("chama16", &G::chama16)
      .method("chama17", &G::chama17)
      .method("chama18", &G::chama18)
      .method("chama19", &G::chama19)
      .method("chama20", &G::chama20)
      .method("chama21", &G::chama21)
      .method("chama22", &G::chama22)
      .method("chama23", &G::chama23)
      .method("chama24", &G::chama24)
      .method("chama25", &G::chama25)
      .method("chama26", &G::chama26)
      .method("chama27", &G::chama27)
      .method("chama28", &G::chama28)
      .method("chamarbatalha", &G::chamarbatalha);
}

void geranciar_tutorial::awake() {
  prefs_ = &service<platform::PrefsStore>();
  keys_.tutorial1 = prefs_->key(SaveKeys::tutorial1);
  keys_.treinadas = prefs_->key(SaveKeys::treinadas);
  keys_.moeda = prefs_->key(SaveKeys::moeda);
  keys_.wp_cannon = prefs_->key(SaveKeys::wp_cannon);
  keys_.build30 = SaveKeys::build.intern(*prefs_, kCannonId);
  // Read here already because start() chooses the opening view from it, and the first update()
  // tests it before reading the save again.
  tutorial = prefs_->getInt(keys_.tutorial1);
}

void geranciar_tutorial::start() {
  // The introduction's screens and music show from the first frame; nothing is hidden yet.
  if (tutorial >= 0 && tutorial <= 2) {
    tutorial::StepView view = tutorial::stepView(tutorial);
    // Rewrites Off to Keep in a local copy, so apply() can only turn screens on here. The first
    // update() looks the step up again and applies its Off entries as well.
    for (Show& s : view.screens) {
      if (s == Show::Off) s = Show::Keep;
    }
    apply(view);
  }
}

void geranciar_tutorial::update() {
  platform::PrefsStore& prefs = *prefs_;
  // 1. The training step ends by itself once the army is complete (the step of the last pass).
  treinadas = prefs.getInt(keys_.treinadas);
  // Written before the step is read back below, so the step after training shows in this same
  // pass.
  if (treinadas >= tutorial::kTrainedArmy && tutorial == tutorial::kTrainingStep) {
    prefs.setInt(keys_.tutorial1, tutorial::kTrainingStep + 1);
  }
  // 2. Mirrors for the cannon purchase.
  produto = prefs.getInt(keys_.wp_cannon);
  moeda = prefs.getInt(keys_.moeda);
  // 3. The village's music stays silent while the tutorial plays its own.
  if (tutorial != tutorial::kFinished) engine::setShown(musicabase, false);
  // 4. This frame's step and its screens.
  tutorial = prefs.getInt(keys_.tutorial1);
  apply(tutorial::stepView(tutorial));
  // The view has already been applied when the save moves on, so the attackers' step lasts a
  // single pass. The fight branch tests the step read in this pass and can therefore run on the
  // next one at the earliest.
  if (tutorial == tutorial::kAttackersStep) {
    // From here the step waits until both references are empty, which happens when each raider is
    // destroyed by its last hit. One raider left is enough to hold it.
    prefs.setInt(keys_.tutorial1, tutorial::kAttackersFight);
  } else if (tutorial == tutorial::kAttackersFight && !orcs1 && !orcs2) {
    // Shown directly because this pass's view was applied before the fight was found to be over;
    // the view of the new step follows on the next pass.
    engine::setShown(tela6, true);
    engine::setShown(tela7a, true);
    prefs.setInt(keys_.tutorial1, tutorial::kAfterAttackers);
  }
}

engine::ObjectRef& geranciar_tutorial::screen(Screen s) {
  switch (s) {
    case Screen::tela1:
      return tela1;
    case Screen::tela1a:
      return tela1a;
    case Screen::tela1b:
      return tela1b;
    case Screen::tela1c:
      return tela1c;
    case Screen::tela2:
      return tela2;
    case Screen::tela3:
      return tela3;
    case Screen::chopdefense:
      return chopdefense;
    case Screen::tela4:
      return tela4;
    case Screen::orcs:
      return orcs1;  // orcs2 follows it in apply()
    case Screen::tela5:
      return tela5;
    case Screen::tela6:
      return tela6;
    case Screen::tela7a:
      return tela7a;
    case Screen::tela7b:
      return tela7b;
    case Screen::tela7c:
      return tela7c;
    case Screen::tela8:
      return tela8;
    case Screen::tela9:
      return tela9;
    case Screen::tela10:
      return tela10;
    case Screen::tela11:
      return tela11;
    case Screen::tela12:
      return tela12;
    case Screen::tela13:
      return tela13;
    case Screen::tela14:
      return tela14;
    case Screen::tela15:
      return tela15;
    case Screen::tela16:
      return tela16;
    case Screen::tela17:
      return tela17;
    case Screen::tela18:
      return tela18;
    case Screen::tela19:
      return tela19;
    case Screen::tela20:
      return tela20;
    case Screen::tela21:
      return tela21;
    case Screen::count:
      break;
  }
  // Reached for count, which names no screen; the function must still return a reference.
  return tela1;
}

// Runs on every pass, not just when the step changes, so a screen marked On or Off is put back if
// something else toggled it.
void geranciar_tutorial::apply(const tutorial::StepView& view) {
  for (int i = 0; i < tutorial::kScreenCount; ++i) {
    const auto s = static_cast<Screen>(i);
    const Show how = view[s];
    // Keep leaves a screen as an earlier step or the scene set it, which lets it stay up across
    // several steps.
    if (how == Show::Keep) continue;
    engine::setShown(screen(s), how == Show::On);
    // Both raiders share one table entry, and screen() can return only the first.
    if (s == Screen::orcs) engine::setShown(orcs2, how == Show::On);
  }
  switch (view.music) {
    case tutorial::Music::Keep:
      break;
    case tutorial::Music::One:
      engine::setShown(musica1, true);
      engine::setShown(musica2, false);
      break;
    case tutorial::Music::Two:
      engine::setShown(musica1, false);
      engine::setShown(musica2, true);
      break;
    case tutorial::Music::None:
      engine::setShown(musica1, false);
      engine::setShown(musica2, false);
      break;
  }
}

// Changes only the save. The tutorial field and the screens follow when update() next reads it.
void geranciar_tutorial::setStep(int step) {
  prefs_->setInt(keys_.tutorial1, step);
}

// Counts from the values update() last mirrored: with no cannon and 750 gold it stores 1 cannon
// and 500 gold.
void geranciar_tutorial::chama7() {
  setStep(tutorial::kCannonBought);
  prefs_->setInt(keys_.build30, 1);
  prefs_->setInt(keys_.wp_cannon, produto + 1);
  // The tutorial gives the player the gold for it: no check, as a new village holds 750.
  prefs_->setInt(keys_.moeda, moeda - kCannonPrice);
  playSound(click);
}

// Writes no step itself; passartutorial stores 15 when the battle scene starts, and awake() picks
// that up when the village loads again.
void geranciar_tutorial::chamarbatalha() {
  engine().loadScene(state::scenes::kLoadBattleTutorial);
}

}  // namespace village
