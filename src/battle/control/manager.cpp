// The battle manager: start, mission, strengths, stars, victory and defeat.
#include "battle/control/manager.h"

#include <cmath>
#include <string_view>

#include "battle/state/battle_state.h"
#include "battle/units/castle.h"
#include "battle/units/character.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object_calls.h"
#include "engine/scene.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"
#include "state/scene_names.h"

namespace battle {

// Runs a battle from the start panel to the victory or game over panel. start resets the shared
// BattleState and measures both sides' castles; startGame then permits placement through the
// permitido preference, which CharacterManager reads, and begins the fade of the start panel. On
// each frame update measures the castles again and derives from them the destruction percentage,
// the stars and the end of the battle. The end is kept as the flags gameOver and victory in
// BattleState, which update and surrender set and start clears. endPanels turns a set flag into a
// panel 2 s later.
QUILL_COMPONENT(Manager);

using state::SaveKeys;

namespace {
// A missing object or component gives an empty reference, so start can pass the result of a find
// straight in.
template <class T>
engine::Ref<T> componentOn(engine::GameObject* o) {
  return engine::Ref<T>(o ? o->getComponent<T>() : nullptr);
}
/// The first shown object named `name`. The scene's find reads a name with a '/' as a path,
/// and the toggles' names ("Show/hide units") hold one.
engine::GameObject* findNamed(const engine::Scene& s, std::string_view name) {
  for (engine::GameObject* o : s.objectsInOrder()) {
    if (o->activeInHierarchy() && o->name() == name) return o;
  }
  return nullptr;
}

engine::Ref<engine::UiText> textUnder(engine::GameObject* o) {
  return engine::Ref<engine::UiText>(o ? o->getComponentInChildren<engine::UiText>(true) : nullptr);
}
}  // namespace

// The castle goal hides the other two in the text. A kill or time goal of 0 or less counts as not
// set; with both set, say 10 kills and 60 seconds, the text has two lines.
std::string Manager::missionText(bool destroyCastle, int killEnemies, int timeSeconds) {
  if (destroyCastle) return "Destroy castle of the opponent";
  const std::string kills = "Kill " + std::to_string(killEnemies) + " enemies.";
  const std::string secs = "Battle at least " + std::to_string(timeSeconds) + " seconds.";
  if (killEnemies <= 0 && timeSeconds <= 0) return "No mission";
  if (killEnemies <= 0) return secs;
  if (timeSeconds <= 0) return kills;
  return "- " + kills + " \n- " + secs;
}

// Kill and time goals that are both set must both hold: with 10 kills and 60 seconds, the tenth
// kill at 45 s does not win until time has passed 60. With no goal set the result is false, so a
// battle without a mission is not won here.
bool Manager::missionDone(bool destroyCastle, float enemyStrength, int killEnemies, int killed,
                          int timeSeconds, float time) {
  if (destroyCastle && enemyStrength <= 0.0f) return true;
  // The comparison is strict, and a limit below 1 means there is no time goal rather than one
  // already met.
  const bool timeUp = timeSeconds >= 1 && time > static_cast<float>(timeSeconds);
  if (killEnemies >= 1 && killed >= killEnemies && timeUp) return true;
  if (killEnemies <= 0 && timeUp) return true;
  return killEnemies >= 1 && killed >= killEnemies && timeSeconds <= 0;
}

std::string Manager::meterText(float medidor) {
  // "###": rounded to a whole number, half away from zero, and nothing at all for zero.
  const long whole = std::lround(medidor);
  // So 49.5 reads "50%", while 0.4 rounds to zero and leaves a bare "%".
  return (whole == 0 ? std::string() : std::to_string(whole)) + "%";
}

// Only the top limit is inclusive: 100 gives three stars, but exactly 65 gives one and exactly 30
// gives none.
int Manager::starsFor(float medidor) {
  if (medidor >= 100.0f) return 3;
  if (medidor > 65.0f) return 2;
  if (medidor > 30.0f) return 1;
  return 0;
}

// Gets the services and the preference keys once, because update reads six of these values on each
// frame. start already uses them, so this must come first.
void Manager::awake() {
  prefs_ = &service<platform::PrefsStore>();
  state_ = &service<BattleState>();
  kTutorial_ = prefs_->key(SaveKeys::tutorial1);
  kLevel_ = prefs_->key(SaveKeys::level_goblin);
  kMoeda_ = prefs_->key(SaveKeys::moeda);
  kElixir_ = prefs_->key(SaveKeys::elixir);
  kMaxGold_ = prefs_->key(SaveKeys::maxgold);
  kMaxElixir_ = prefs_->key(SaveKeys::maxelixir);
  kPermitido_ = prefs_->key(SaveKeys::permitido);
  kGanhouMoeda_ = prefs_->key(SaveKeys::ganhoumoeda);
  kGanhouElixir_ = prefs_->key(SaveKeys::ganhouelixir);
}

// Adds up the lives of the castles with this tag. Lives at or below zero are left out, so an
// overkilled castle takes nothing off the others: 300 and -50 give 300. No castle at all gives 0,
// which update treats as destroyed.
float Manager::strength(const char* tag) const {
  float sum = 0.0f;
  for (engine::GameObject* o : scene().findAllWithTag(tag)) {
    if (Castle* c = o->getComponent<Castle>(); c && c->lives > 0.0f) sum += c->lives;
  }
  return sum;
}

void Manager::start() {
  // Keeps CharacterManager from placing units until startGame sets this to 1.
  prefs_->setInt(kPermitido_, 0);
  prefs_->getInt(kPermitido_);
  // The winnings count for one battle, and logResult reports them, so they begin at zero.
  prefs_->setInt(kGanhouMoeda_, 0);
  prefs_->setInt(kGanhouElixir_, 0);

  engine::Scene& s = scene();
  characterButtons_ = s.find("Character panel");
  showHideUnitsButton_ = findNamed(s, "Show/hide units");
  minimapButton_ = findNamed(s, "Show/hide minimap");
  unitsLabel_ = s.find("Amount of units label");
  enemyStrengthText_ = s.find("Enemy castle strength text");
  playerBar_ = componentOn<engine::UiImage>(s.find("Player castle strength bar"));
  enemyBar_ = componentOn<engine::UiImage>(s.find("Enemy castle strength bar"));
  state_->StartMenu = s.find("Start panel");
  gameOverMenu_ = s.find("Game over panel");
  victoryMenu_ = s.find("Victory panel");
  gamePanel_ = s.find("Game panel");
  missionPanel_ = s.find("Mission");
  startPicture_ = componentOn<engine::UiImage>(state_->StartMenu.get());

  // The panels are hidden only after their references have been taken above; later code reaches
  // them through those references.
  engine::setShown(state_->StartMenu, true);
  engine::setShown(gameOverMenu_, false);
  engine::setShown(victoryMenu_, false);
  engine::setShown(gamePanel_, false);
  state_->gameOver = false;
  state_->victory = false;
  state_->enemiesKilled = 0;
  // The fade starts from the picture's own opacity, so it does not jump on its first frame.
  if (engine::UiImage* pic = startPicture_.get()) alpha = pic->color.a;

  // These totals are the divisors for the percentage and both bars, so they are measured once,
  // before any damage is counted.
  playerCastleStrength = playerCastleStrengthStart = strength("Player Castle");
  enemyCastleStrength = enemyCastleStrengthStart = strength("Enemy Castle");

  if (engine::GameObject* mission = missionPanel_.get()) {
    if (engine::GameObject* text = mission->findChild("Mission text")) {
      engine::showText(componentOn<engine::UiText>(text),
                       missionText(destroyCastle, killEnemies, timeSeconds));
    }
    mission->setActive(false);
  }
  time = 0.0f;
}

// May run more than once: fecharplayer calls it 30 s after the scene starts even if the battle is
// already under way. A repeat sets fading again, and with alpha already used up the next update
// just switches the panels.
void Manager::startGame() {
  prefs_->setInt(kPermitido_, 1);
  if (engine::GameObject* panel = state_->StartMenu.get()) {
    // Only the children are hidden; the panel itself must stay active so that its picture can be
    // seen fading out.
    for (engine::GameObject* child : panel->children()) child->setActive(false);
  }
  engine().time().timeScale = 1.0f;
  fading = true;
  engine::setShown(botaoinicio, false);
  engine::playSoundOf(musicaacao);
  engine::callIfPresent(musicabase, "AudioSource", "stop");
  prefs_->setInt(kPermitido_, 1);
}

void Manager::openMissionPanel() {
  engine::setShown(missionPanel_, true);
}
// Sets the flag and nothing else: the next update logs the defeat and opens the panel as for a
// lost castle.
void Manager::surrender() {
  state_->gameOver = true;
}
void Manager::endGame() {
  engine().quit();
}
void Manager::chamargameplay() {
  engine().loadScene(state::scenes::kLoadGameplay);
}

void Manager::showHideUnits() {
  engine::GameObject* panel = characterButtons_.get();
  if (!panel) return;
  panel->setActive(!panel->activeSelf());
  // Read after the switch, so the sign tells what the next press does: "-" hides the panel, "+"
  // shows it.
  engine::showText(textUnder(showHideUnitsButton_.get()), panel->activeSelf() ? "-" : "+");
}

void Manager::showHideMinimap() {
  showMinimap = !showMinimap;
  engine::showText(textUnder(minimapButton_.get()), showMinimap ? "-" : "+");
}

void Manager::stopBattleMusic() {
  engine::callIfPresent(musicaacao, "AudioSource", "stop");
}

// The order matters: strengths first, then the percentage made from them, then the stars, then the
// end flags, and last the log and panels that read all of these.
void Manager::update() {
  const float dt = engine().time().deltaTime;
  tutorial1 = prefs_->getInt(kTutorial_);
  level_goblin = prefs_->getInt(kLevel_);
  moeda = prefs_->getInt(kMoeda_);
  elixir = prefs_->getInt(kElixir_);
  maxgold = prefs_->getInt(kMaxGold_);
  maxelixir = prefs_->getInt(kMaxElixir_);
  engine::showText(moedatx, std::to_string(moeda));
  engine::showText(elixirtx, std::to_string(elixir));
  engine::showBar(goldslider, static_cast<float>(maxgold), static_cast<float>(moeda));
  engine::showBar(elixirslider, static_cast<float>(maxelixir), static_cast<float>(elixir));
  // A cap of 0 means the resource is not capped: such a bar would only ever read empty, so
  // it is hidden and the amount reads in the text alone.
  engine::setShown(goldslider, maxgold > 0);
  engine::setShown(elixirslider, maxelixir > 0);

  playerCastleStrength = strength("Player Castle");
  enemyCastleStrength = strength("Enemy Castle");
  // The share of the opponent's starting strength that is gone: 800 at the start and 200 left
  // gives 100 - 25 = 75, worth two stars. With no castle at the start it is 100, which also avoids
  // a division by zero.
  medidor = enemyCastleStrengthStart > 0.0f
                ? 100.0f - enemyCastleStrength * 100.0f / enemyCastleStrengthStart
                : 100.0f;
  const std::string meter = meterText(medidor);
  engine::showText(percentualtx, meter);
  engine::showText(percentualtx2, meter);
  engine::showText(percentualtx3, meter);
  engine::showText(textUnder(enemyStrengthText_.get()),
                   std::to_string(static_cast<int>(enemyCastleStrength)));

  // Runs before this frame's end flags are set, so the stars of an end panel light up on the next
  // frame, well before the panel opens.
  stars();
  engine::showFill(enemyBar_, enemyCastleStrengthStart > 0.0f
                                  ? enemyCastleStrength / enemyCastleStrengthStart
                                  : 0.0f);
  engine::showFill(playerBar_, playerCastleStrengthStart > 0.0f
                                   ? playerCastleStrength / playerCastleStrengthStart
                                   : 0.0f);
  time += dt;

  // Also true when the scene has no player castle with lives, since the sum is then 0.
  if (playerCastleStrength <= 0.0f) {
    state_->gameOver = true;
    stopBattleMusic();
  }
  if (missionDone(destroyCastle, enemyCastleStrength, killEnemies, state_->enemiesKilled,
                  timeSeconds, time)) {
    state_->victory = true;
    stopBattleMusic();
  }
  // The flags stay set until the next start, so without victoryLogged_ and defeatLogged_ the
  // result would be logged on each frame.
  if (state_->victory && !victoryLogged_) {
    victoryLogged_ = true;
    logResult("victory");
  }
  if (state_->gameOver && !defeatLogged_) {
    defeatLogged_ = true;
    logResult("defeat");
  }
  endPanels();

  // With a fadespeed of 0.5 an opaque picture takes 2 s. The second test is not an else, so the
  // frame that brings alpha to zero also switches the panels.
  if (fading && alpha > 0.0f) {
    alpha -= fadespeed * dt;
    if (engine::UiImage* pic = startPicture_.get()) pic->color.a = alpha;
  }
  if (fading && alpha <= 0.0f) {
    fading = false;
    engine::setShown(state_->StartMenu, false);
    engine::setShown(gamePanel_, true);
  }
  unitsLine();
}

// Lights the stars earned so far. None is put out here, so a star stays lit even if the percentage
// falls again.
void Manager::stars() {
  const int earned = starsFor(medidor);
  // The record is kept per level, so the key is built from the level number read in this frame.
  const platform::PrefKey key = SaveKeys::estrela1.intern(*prefs_, level_goblin);
  // Rows are the places a star is shown: during the battle, on victory and on defeat. Columns are
  // the first, second and third star, hence n - 1 below.
  const engine::ObjectRef* shown[3][3] = {{&estrela1a, &estrela2a, &estrela3a},
                                          {&estrela1b, &estrela2b, &estrela3b},
                                          {&estrela1c, &estrela2c, &estrela3c}};
  for (int n = 1; n <= earned; ++n) {
    engine::setShown(*shown[0][n - 1], true);
    if (state_->victory) engine::setShown(*shown[1][n - 1], true);
    if (state_->gameOver) engine::setShown(*shown[2][n - 1], true);
    // One star is recorded only once the tutorial is over; two and three always.
    if ((n > 1 || tutorial1 == 30) && prefs_->getInt(key) != n) prefs_->setInt(key, n);
  }
  // Keeps the highest count reached in this battle, for logResult.
  if (earned > bestStars_) bestStars_ = earned;
}

void Manager::endPanels() {
  // Each panel shows 2 s after its flag is set; one routine per panel is enough.
  if (state_->gameOver && !gameOverShowing_ && !(gameOverMenu_ && gameOverMenu_->activeSelf())) {
    // Set at once, not inside the routine: update comes here on each frame, and the panel itself
    // is not active until the 2 s are over. It is not reset here, so this routine starts once.
    gameOverShowing_ = true;
    engine::setShown(terminaok, false);
    startRoutine(2.0, [this] {
      engine::setShown(gamePanel_, false);
      engine::setShown(uigame1, false);
      engine::setShown(uigame2, false);
      engine::setShown(gameOverMenu_, true);
    });
  }
  if (state_->victory && !victoryShowing_ && !(victoryMenu_ && victoryMenu_->activeSelf())) {
    victoryShowing_ = true;
    startRoutine(2.0, [this] {
      engine::setShown(gamePanel_, false);
      engine::setShown(uigame1, false);
      engine::setShown(uigame2, false);
      engine::setShown(victoryMenu_, true);
    });
  }
}

// Called after stars in the same update, so bestStars_ already includes the final blow. Unlike
// meterText, zero destruction is written as "0%".
void Manager::logResult(const char* outcome) {
  engine::log(std::string("battle result: ") + outcome + ", stars " + std::to_string(bestStars_) +
              ", destruction " + std::to_string(std::lround(medidor)) + "%, gold " +
              std::to_string(prefs_->getInt(kGanhouMoeda_)) + ", elixir " +
              std::to_string(prefs_->getInt(kGanhouElixir_)) + ", kills " +
              std::to_string(state_->enemiesKilled) + ", time " +
              std::to_string(static_cast<int>(time)) + " s");
}

// Counts by tag on each frame, so units placed or destroyed need not report here. An object tagged
// "Knight" without a Character still counts as a unit, but not as selected.
void Manager::unitsLine() {
  engine::GameObject* label = unitsLabel_.get();
  if (!label) return;
  int knights = 0, selected = 0;
  for (engine::GameObject* k : scene().findAllWithTag("Knight")) {
    ++knights;
    if (Character* c = k->getComponent<Character>(); c && c->selected) ++selected;
  }
  const auto enemies = scene().findAllWithTag("Enemy").size();
  engine::showText(textUnder(label), "Player Units: " + std::to_string(knights) +
                                         "  |  Enemy Units: " + std::to_string(enemies) +
                                         "  |  Selected Units: " + std::to_string(selected));
}

}  // namespace battle
