// The village manager's frame: builders, the selected building's bar, currencies, level and
// experience, the storage caps and the bars, in that order; and the HUD's panel operations.
#include "village/manager/gerenciador.h"

#include <string>

#include "engine/engine.h"
#include "state/save_keys.h"
#include "state/scene_names.h"
#include "village/common/hud_widgets.h"
#include "village/common/sound.h"
#include "village/manager/building_titles.h"

namespace village {

using state::SaveKeys;

// Mirrors the save's keys into fields once per frame and draws the HUD from those copies, while
// buttons open and close its panels through the methods bound by name here. awake() interns the
// keys that every later step uses, start() resets the battle keys and picks the HUD mode, and
// update() then runs five refresh steps whose order matters, since the last one uses amounts read
// by the earlier ones. The frame also writes back: level-ups, the summed storage caps, and gold or
// elixir cut down to those caps. The panel methods mostly toggle visibility, and a few rely on the
// fields the frame filled in.
void gerenciador::reflect(engine::Reflect<gerenciador>& r) {
  r.field("gema", &gerenciador::gema)
      .field("moeda", &gerenciador::moeda)
      .field("elixir", &gerenciador::elixir)
      .field("trofeus", &gerenciador::trofeus)
      .field("level", &gerenciador::level)
      .field("xp", &gerenciador::xp)
      .field("maxgold20", &gerenciador::maxgold20)
      .field("maxgold21", &gerenciador::maxgold21)
      .field("maxgold22", &gerenciador::maxgold22)
      .field("maxgold23", &gerenciador::maxgold23)
      .field("maxelixir25", &gerenciador::maxelixir25)
      .field("maxelixir26", &gerenciador::maxelixir26)
      .field("maxelixir27", &gerenciador::maxelixir27)
      .field("maxelixir28", &gerenciador::maxelixir28)
      .field("maxgold", &gerenciador::maxgold)
      .field("maxelixir", &gerenciador::maxelixir)
      .field("maxgema", &gerenciador::maxgema)
      .field("soldados", &gerenciador::soldados)
      .field("construtor1", &gerenciador::construtor1)
      .field("construtor2", &gerenciador::construtor2)
      .field("construtor3", &gerenciador::construtor3)
      .field("construtor4", &gerenciador::construtor4)
      .field("construtor5", &gerenciador::construtor5)
      .field("builder1a", &gerenciador::builder1a)
      .field("builder2a", &gerenciador::builder2a)
      .field("builder3a", &gerenciador::builder3a)
      .field("builder4a", &gerenciador::builder4a)
      .field("builder5a", &gerenciador::builder5a)
      .field("toalbuilder", &gerenciador::toalbuilder)
      .field("toalbuildergeral", &gerenciador::toalbuildergeral)
      .field("nobuilder", &gerenciador::nobuilder)
      .field("blockmove", &gerenciador::blockmove)
      .field("building1", &gerenciador::building1)
      .field("build", &gerenciador::build)
      .field("nivel", &gerenciador::nivel)
      .field("tutorial", &gerenciador::tutorial)
      .field("gematx", &gerenciador::gematx)
      .field("moedatx", &gerenciador::moedatx)
      .field("elixirtx", &gerenciador::elixirtx)
      .field("trofeustx", &gerenciador::trofeustx)
      .field("leveltx", &gerenciador::leveltx)
      .field("xptx", &gerenciador::xptx)
      .field("maxgoldtx", &gerenciador::maxgoldtx)
      .field("maxelixirtx", &gerenciador::maxelixirtx)
      .field("totalbuildertx", &gerenciador::totalbuildertx)
      .field("slide_gold", &gerenciador::slide_gold)
      .field("slide_elixir", &gerenciador::slide_elixir)
      .field("slide_gema", &gerenciador::slide_gema)
      .field("slide_xp", &gerenciador::slide_xp)
      .field("tituloup", &gerenciador::tituloup)
      .field("tituloup2", &gerenciador::tituloup2)
      .field("telaupgrade", &gerenciador::telaupgrade)
      .field("telaupgrade2", &gerenciador::telaupgrade2)
      .field("tela_shop", &gerenciador::tela_shop)
      .field("tela_shop_tesouro", &gerenciador::tela_shop_tesouro)
      .field("tela_shop_recurso", &gerenciador::tela_shop_recurso)
      .field("tela_shop_decoracao", &gerenciador::tela_shop_decoracao)
      .field("tela_shop_exercito", &gerenciador::tela_shop_exercito)
      .field("tela_shop_defesa", &gerenciador::tela_shop_defesa)
      .field("tela_shop_escudo", &gerenciador::tela_shop_escudo)
      .field("avisonogema", &gerenciador::avisonogema)
      .field("telagema", &gerenciador::telagema)
      .field("telaexercito", &gerenciador::telaexercito)
      .field("teladesbloqueio", &gerenciador::teladesbloqueio)
      .field("telatreino", &gerenciador::telatreino)
      .field("alertatreino", &gerenciador::alertatreino)
      .field("telabatalha", &gerenciador::telabatalha)
      .field("telanobuider", &gerenciador::telanobuider)
      .field("gerenciartu", &gerenciador::gerenciartu)
      .field("UIgame", &gerenciador::UIgame)
      .field("telatreinamento", &gerenciador::telatreinamento)
      .field("click", &gerenciador::click)
      .method("chamarshop", &gerenciador::chamarshop)
      .method("chamar_shop_tesouro", &gerenciador::chamar_shop_tesouro)
      .method("chamar_shop_recurso", &gerenciador::chamar_shop_recurso)
      .method("chamar_shop_decoracao", &gerenciador::chamar_shop_decoracao)
      .method("chamar_shop_exercito", &gerenciador::chamar_shop_exercito)
      .method("chamar_shop_defesa", &gerenciador::chamar_shop_defesa)
      .method("chamar_shop_escudo", &gerenciador::chamar_shop_escudo)
      .method("fechargeral", &gerenciador::fechargeral)
      .method("fechargema", &gerenciador::fechargema)
      .method("chamargema", &gerenciador::chamargema)
      .method("fecharavisogema", &gerenciador::fecharavisogema)
      .method("chamarteexercito", &gerenciador::chamarteexercito)
      .method("fecharteexercito", &gerenciador::fecharteexercito)
      .method("chamarteladesbloqueio", &gerenciador::chamarteladesbloqueio)
      .method("fecharteladesbloqueio", &gerenciador::fecharteladesbloqueio)
      .method("chamartreino", &gerenciador::chamartreino)
      .method("fechartreino", &gerenciador::fechartreino)
      .method("chamarbatalha", &gerenciador::chamarbatalha)
      .method("fecharbattle", &gerenciador::fecharbattle)
      .method("chamarcampanha", &gerenciador::chamarcampanha)
      .method("fechartelabuilder", &gerenciador::fechartelabuilder);
}

QUILL_COMPONENT(gerenciador);

// ---- lifecycle ---------------------------------------------------------------------------

void gerenciador::awake() {
  // The store and keys have to be ready before anything else here runs: start(), checar() and
  // update() dereference prefs_ without testing it, unlike displays that bind their keys lazily.
  platform::PrefsStore& prefs = service<platform::PrefsStore>();
  prefs_ = &prefs;
  Keys& k = keys_;
  k.gema = prefs.key(SaveKeys::gema);
  k.moeda = prefs.key(SaveKeys::moeda);
  k.elixir = prefs.key(SaveKeys::elixir);
  k.trofeu = prefs.key(SaveKeys::trofeu);
  k.level = prefs.key(SaveKeys::level);
  k.xp = prefs.key(SaveKeys::xp);
  k.maxgold = prefs.key(SaveKeys::maxgold);
  k.maxelixir = prefs.key(SaveKeys::maxelixir);
  k.maxgema = prefs.key(SaveKeys::maxgema);
  k.treinadas = prefs.key(SaveKeys::treinadas);
  k.nobuilder = prefs.key(SaveKeys::nobuilder);
  k.blockmove = prefs.key(SaveKeys::blockmove);
  k.building = prefs.key(SaveKeys::building);
  k.tutorial1 = prefs.key(SaveKeys::tutorial1);
  k.permitido = prefs.key(SaveKeys::permitido);
  k.ganhoumoeda = prefs.key(SaveKeys::ganhoumoeda);
  k.ganhouelixir = prefs.key(SaveKeys::ganhouelixir);
  // Slot i stands for gold storage 20 + i and elixir storage 25 + i, so i = 2 gives ids 22 and 27.
  // refreshCaps() relies on the same order when it fills maxgold22 and maxelixir27.
  for (int i = 0; i < 4; ++i) {
    k.maxgoldStorage[i] = SaveKeys::maxgoldStorage.intern(prefs, 20 + i);
    k.maxelixirStorage[i] = SaveKeys::maxelixirStorage.intern(prefs, 25 + i);
  }
  // The save numbers huts and builder slots from 1, the arrays from 0: "builder3" lands in index
  // 2.
  for (int n = 1; n <= 5; ++n) {
    k.construtor[n - 1] = SaveKeys::construtor.intern(prefs, n);
    k.builder[n - 1] = SaveKeys::builder.intern(prefs, n);
  }
  // The selected building changes from frame to frame: every id's keys are interned here so
  // that the frame never builds a key name.
  for (int id = 0; id <= 100; ++id) {
    k.build[id] = SaveKeys::build.intern(prefs, id);
    k.nivel[id] = SaveKeys::nivel.intern(prefs, id);
  }

  // The tutorial step decides the HUD at start, before any other component has started.
  tutorial = prefs.getInt(k.tutorial1);
}

void gerenciador::start() {
  platform::PrefsStore& prefs = *prefs_;
  // A battle begins with nothing won and deployment not yet allowed.
  prefs.setInt(keys_.permitido, 0);
  prefs.setInt(keys_.ganhoumoeda, 0);
  prefs.setInt(keys_.ganhouelixir, 0);

  // The HUD mode is chosen once for the life of the scene.
  const bool tutorialDone = tutorial == kTutorialDone;
  // gerenciartu shows exactly when the other two are hidden. refreshCaps() keeps `tutorial` up to
  // date afterwards, but this class does not revisit the three objects, so a tutorial finished in
  // this scene leaves them as set here.
  hud::show(gerenciartu, !tutorialDone);
  hud::show(UIgame, tutorialDone);
  hud::show(telatreinamento, tutorialDone);

  // Gives checar() a real value to judge even if it should run before the first refreshLevel().
  level = prefs.getInt(keys_.level);
  startRoutine(1.0, [this] { checar(); });
}

// Judges the copy in `level`, which refreshLevel() renews every frame. A level of 0 or below is
// stored as 1, and the field follows at the next refresh; a level of 1 or more is left alone.
void gerenciador::checar() {
  if (level <= 0) prefs_->setInt(keys_.level, 1);
}

// refreshCurrencies() and refreshLevel() must come before refreshCaps(), which compares this
// frame's moeda and elixir with the caps and draws the bars from them and from xp. Moved ahead, it
// would clamp and draw with amounts one frame old.
void gerenciador::update() {
  platform::PrefsStore& prefs = *prefs_;
  nobuilder = prefs.getInt(keys_.nobuilder);
  // Only the value 2 opens this panel. Visibility is set again every frame, so the panel is
  // controlled through the key and not by hiding the object.
  hud::show(telanobuider, nobuilder == 2);

  refreshBuilders();
  refreshSelectedBuilding();
  refreshCurrencies();
  refreshLevel();
  refreshCaps();
}

namespace {

// At 19 and 21 characters these texts can outgrow a short-string buffer, so they are built once
// and passed by reference.
const std::string kNoGoldStorage = "No Gold Storage yet";
const std::string kNoElixirStorage = "No Elixir Storage yet";

/// Shows "Max: 3000" under a counter; without a storage, what would hold the resource. The
/// texts fit the short-string buffer or are kept here: the frame allocates nothing.
void showCap(const engine::Ref<engine::UiText>& label, int cap, const std::string& noStorage) {
  // A negative cap is treated like 0 and shows the missing-storage text.
  if (cap <= 0) {
    hud::setText(label, noStorage);
  } else {
    // The longest result, "Max: 2147483647", is 15 characters.
    hud::setText(label, "Max: " + std::to_string(cap));
  }
}

}  // namespace

// ---- the frame, step by step -----------------------------------------------------------------

void gerenciador::refreshBuilders() {
  platform::PrefsStore& prefs = *prefs_;
  soldados = prefs.getInt(keys_.treinadas);
  // The pointer tables let one loop fill the separately named fields. Their order has to match the
  // key arrays, where index 0 is number 1.
  int* huts[5] = {&construtor1, &construtor2, &construtor3, &construtor4, &construtor5};
  int* busy[5] = {&builder1a, &builder2a, &builder3a, &builder4a, &builder5a};
  // Both totals are fields that outlive the frame, so without this reset the loop would add to the
  // previous frame's sums.
  toalbuilder = 0;
  toalbuildergeral = 0;
  for (int i = 0; i < 5; ++i) {
    *huts[i] = prefs.getInt(keys_.construtor[i]);
    *busy[i] = prefs.getInt(keys_.builder[i]);
    // Adding the values counts busy builders only because a slot holds 1 while busy and 0 while
    // idle.
    toalbuilder += *busy[i];
    toalbuildergeral += *huts[i];
  }
  // The walking builders' states ("temevolucao"+N) are theirs alone; the HUD shows none.
  // Free builders against all of them: what a player needs to know before building.
  const int free = toalbuildergeral > toalbuilder ? toalbuildergeral - toalbuilder : 0;
  // With three huts and one busy builder this reads "2/3". If more slots are busy than there are
  // huts, the free count stops at 0 instead of going negative.
  hud::setText(totalbuildertx, std::to_string(free) + "/" + std::to_string(toalbuildergeral));
}

// Reads one per-building value for whichever id the save names. `prefix` must be the key family
// that `keys` was interned from, or ids inside and outside the table would read different data.
int gerenciador::readBuildingKey(const std::array<platform::PrefKey, 101>& keys, const char* prefix,
                                 int id) {
  // The id comes straight from the save, so it is checked before indexing the 101 entries. Ids 0
  // to 100 use the interned key, while 101 or -1 takes the slower lookup by name.
  if (id >= 0 && id <= 100) return prefs_->getInt(keys[id]);
  // No building has such an id; the key is looked up all the same, as any other reader would.
  return prefs_->getInt(prefs_->key(prefix, id));
}

void gerenciador::refreshSelectedBuilding() {
  platform::PrefsStore& prefs = *prefs_;
  blockmove = prefs.getInt(keys_.blockmove);
  building1 = prefs.getInt(keys_.building);
  build = readBuildingKey(keys_.build, "build", building1);

  // The bars belong to a selected building and appear only while blockmove is 1. building1 and
  // build are refreshed before this exit, but nivel is not, so it keeps its last value while
  // nothing is selected.
  if (blockmove != 1) {
    hud::show(telaupgrade, false);
    hud::show(telaupgrade2, false);
    return;
  }
  nivel = readBuildingKey(keys_.nivel, "nivel", building1);
  // A finished building (2) gets telaupgrade, one not yet built or under work (0 or 1) gets
  // telaupgrade2. Another value leaves both panels as they were.
  if (build == 2) {
    hud::show(telaupgrade, true);
    hud::show(telaupgrade2, false);
  } else if (build == 0 || build == 1) {
    hud::show(telaupgrade, false);
    hud::show(telaupgrade2, true);
  }
  // Both bars receive the title, so it is right whichever one is visible. Id 42 at level 3 gives
  // "Barrack (Level 3)", and id 17 gives "Builder's Hut" at any level. An id without a title, such
  // as 95, leaves the previous text standing.
  if (std::optional<std::string> title = buildingTitle(building1, nivel)) {
    hud::setText(tituloup, *title);
    hud::setText(tituloup2, *title);
  }
}

void gerenciador::refreshCurrencies() {
  platform::PrefsStore& prefs = *prefs_;
  gema = prefs.getInt(keys_.gema);
  moeda = prefs.getInt(keys_.moeda);
  elixir = prefs.getInt(keys_.elixir);
  trofeus = prefs.getInt(keys_.trofeu);
  hud::setText(trofeustx, std::to_string(trofeus));
  // Gains count up on the counters; payments show at once.
  const float dt = engine().time().unscaledDeltaTime;
  // The counters step on unscaled time, so a changed time scale does not alter their pace. The
  // fields keep the exact amounts, which the caps and bars use, and only the labels trail behind.
  hud::setText(gematx, std::to_string(shownGems_.step(gema, dt)));
  hud::setText(moedatx, std::to_string(shownGold_.step(moeda, dt)));
  hud::setText(elixirtx, std::to_string(shownElixir_.step(elixir, dt)));
}

void gerenciador::refreshLevel() {
  platform::PrefsStore& prefs = *prefs_;
  level = prefs.getInt(keys_.level);
  hud::setText(leveltx, std::to_string(level));

  xp = prefs.getInt(keys_.xp);
  // Clearing the experience in the same step keeps the next frame from granting another level. The
  // fields are not updated here, so for this one frame the labels still show the old level and the
  // full experience.
  if (xp >= kXpPerLevel) {
    // One level per frame; experience beyond the threshold is not carried over.
    prefs.setInt(keys_.xp, 0);
    prefs.setInt(keys_.level, level + 1);
  }
  hud::setText(xptx, std::to_string(xp) + "/" + std::to_string(kXpPerLevel));
}

void gerenciador::refreshCaps() {
  platform::PrefsStore& prefs = *prefs_;
  // The caps come from the storage capacities read in the previous frame.
  maxgold = maxgold20 + maxgold21 + maxgold22 + maxgold23;
  // Capacities of 1000, 500, 0 and 0 give a cap of 1500. Because the sums precede the reads below,
  // a new or upgraded storage counts one frame later.
  maxelixir = maxelixir25 + maxelixir26 + maxelixir27 + maxelixir28;
  // This class only writes these two keys and never reads them back, so a value stored there by
  // other code is replaced on the next frame.
  prefs.setInt(keys_.maxgold, maxgold);
  prefs.setInt(keys_.maxelixir, maxelixir);

  int* gold[4] = {&maxgold20, &maxgold21, &maxgold22, &maxgold23};
  int* elix[4] = {&maxelixir25, &maxelixir26, &maxelixir27, &maxelixir28};
  for (int i = 0; i < 4; ++i) {
    *gold[i] = prefs.getInt(keys_.maxgoldStorage[i]);
    *elix[i] = prefs.getInt(keys_.maxelixirStorage[i]);
  }
  maxgema = prefs.getInt(keys_.maxgema);

  // During the tutorial the village may hold more than its storages; a cap of 0 is no cap.
  tutorial = prefs.getInt(keys_.tutorial1);
  // With a cap of 3000 and 3200 held, the save drops to 3000 while the field keeps 3200 until the
  // next refreshCurrencies(). The step is read just above, so clamping begins in the frame that
  // sees the tutorial done.
  if (tutorial == kTutorialDone) {
    if (maxgold != 0 && moeda >= maxgold) prefs.setInt(keys_.moeda, maxgold);
    if (maxelixir != 0 && elixir >= maxelixir) prefs.setInt(keys_.elixir, maxelixir);
  }

  showCap(maxelixirtx, maxelixir, kNoElixirStorage);
  showCap(maxgoldtx, maxgold, kNoGoldStorage);

  // The bars take the exact amounts, not the stepped counters, so a bar can jump to a gain while
  // its number is still counting up.
  showBar(slide_gema, maxgema, gema);
  showBar(slide_elixir, maxelixir, elixir);
  showBar(slide_gold, maxgold, moeda);
  showBar(slide_xp, kXpPerLevel, xp);
}

// ---- panel operations ------------------------------------------------------------------------

void gerenciador::chamarshop() {
  hud::show(tela_shop, true);
}

void gerenciador::chamar_shop_tesouro() {
  hud::show(tela_shop_tesouro, true);
  // This is the one shop category that also takes down the avisonogema notice when opened.
  hud::show(avisonogema, false);
}

void gerenciador::chamar_shop_recurso() {
  hud::show(tela_shop_recurso, true);
}
void gerenciador::chamar_shop_decoracao() {
  hud::show(tela_shop_decoracao, true);
}
void gerenciador::chamar_shop_exercito() {
  hud::show(tela_shop_exercito, true);
}
void gerenciador::chamar_shop_defesa() {
  hud::show(tela_shop_defesa, true);
}
void gerenciador::chamar_shop_escudo() {
  hud::show(tela_shop_escudo, true);
}

// Closes the shop and all six category panels, whichever are open. A category added to the shop
// must be listed here too, or it would stay on screen. telagema and avisonogema are not touched
// and have their own close methods.
void gerenciador::fechargeral() {
  playSound(click);
  hud::show(tela_shop_tesouro, false);
  hud::show(tela_shop_recurso, false);
  hud::show(tela_shop_decoracao, false);
  hud::show(tela_shop_escudo, false);
  hud::show(tela_shop_defesa, false);
  hud::show(tela_shop_exercito, false);
  hud::show(tela_shop, false);
}

void gerenciador::fechargema() {
  hud::show(telagema, false);
}
void gerenciador::chamargema() {
  hud::show(telagema, true);
}
void gerenciador::fecharavisogema() {
  hud::show(avisonogema, false);
}
// This pair and the teladesbloqueio pair below only switch visibility; they neither read nor write
// the save.
void gerenciador::chamarteexercito() {
  hud::show(telaexercito, true);
}
void gerenciador::fecharteexercito() {
  hud::show(telaexercito, false);
}
void gerenciador::chamarteladesbloqueio() {
  hud::show(teladesbloqueio, true);
}
void gerenciador::fecharteladesbloqueio() {
  hud::show(teladesbloqueio, false);
}

// The training panel slides in and out with its clips; a panel without a clip player (a
// plain screen panel) is shown and hidden instead, so it still opens and closes.
void gerenciador::chamartreino() {
  // The clip name sets the direction: "treinamento" opens and "treinamento2" closes. The object's
  // own visibility is changed only when playClip() returns false.
  if (!hud::playClip(telatreino, "treinamento")) hud::show(telatreino, true);
  hud::show(alertatreino, false);
}

void gerenciador::fechartreino() {
  if (!hud::playClip(telatreino, "treinamento2")) hud::show(telatreino, false);
  hud::show(alertatreino, false);
}

void gerenciador::chamarbatalha() {
  // soldados is the copy of the trained troops made by refreshBuilders(). With none, the training
  // alert appears instead of the battle panel, and chamartreino() or fechartreino() takes it down
  // again.
  if (soldados <= 0) {
    hud::show(alertatreino, true);
  } else {
    hud::show(telabatalha, true);
  }
}

void gerenciador::fecharbattle() {
  hud::show(telabatalha, false);
}

void gerenciador::chamarcampanha() {
  // The troop count was tested when chamarbatalha() opened this panel and is not tested again
  // before the scene loads.
  hud::show(telabatalha, false);
  engine().loadScene(state::scenes::kLoadBattle);
}

void gerenciador::fechartelabuilder() {
  // Resetting the key is what closes the panel: the next update() reads 0 and hides it. Hiding the
  // object directly would not last, because a key still at 2 would show it again a frame later.
  prefs_->setInt(keys_.nobuilder, 0);
}

}  // namespace village
