// Manager: runs one battle: the start panel and its fade, the mission, both sides' castle
// strengths, the destruction meter and its stars, victory and defeat with their panels, and
// the units line. It also logs one result line when the battle is decided.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

struct BattleState;

class Manager : public engine::Component {
 public:
  // ---- set in the scene ----
  bool destroyCastle = true;  ///< mission: destroy the opponent's castles
  int killEnemies = 0;        ///< mission: kill this many (0: no such goal)
  int timeSeconds = 0;        ///< mission: battle at least this long (0: no such goal)
  float fadespeed = 1.0f;     ///< alpha per second lost by the start panel
  engine::ObjectRef estrela1a, estrela2a, estrela3a, estrela1b, estrela2b, estrela3b, estrela1c,
      estrela2c, estrela3c;
  engine::ObjectRef musicabase, musicaacao;
  engine::ObjectRef botaoinicio;
  engine::Ref<engine::UiText> moedatx, elixirtx;
  engine::Ref<engine::UiSlider> goldslider, elixirslider;
  engine::Ref<engine::UiText> percentualtx, percentualtx2, percentualtx3;
  engine::ObjectRef uigame1, uigame2, terminaok;

  // ---- run-time ----
  float playerCastleStrength = 0, enemyCastleStrength = 0;
  float playerCastleStrengthStart = 0, enemyCastleStrengthStart = 0;
  float time = 0;
  float medidor = 0;
  float alpha = 1;
  bool fading = false;
  bool showMinimap = false;
  int moeda = 0, elixir = 0, maxgold = 0, maxelixir = 0, tutorial1 = 0, level_goblin = 0;

  void awake() override;
  void start() override;
  void update() override;

  void startGame();
  void openMissionPanel();
  void surrender();
  void endGame();
  void chamargameplay();
  void showHideUnits();
  void showHideMinimap();

  /// "Destroy castle of the opponent", "Kill 5 enemies.", ... for these goals.
  static std::string missionText(bool destroyCastle, int killEnemies, int timeSeconds);
  /// Whether the mission is accomplished (the victory rules).
  static bool missionDone(bool destroyCastle, float enemyStrength, int killEnemies, int killed,
                          int timeSeconds, float time);
  /// The meter as the battle shows it: "###" then "%" (0 shows as "%").
  static std::string meterText(float medidor);
  /// Stars a destruction percentage earns: above 30, above 65, 100 or more.
  static int starsFor(float medidor);

  static void reflect(engine::Reflect<Manager>& r) {
    r.field("destroyCastle", &Manager::destroyCastle)
        .field("killEnemies", &Manager::killEnemies)
        .field("timeSeconds", &Manager::timeSeconds)
        .field("fadespeed", &Manager::fadespeed)
        .field("estrela1a", &Manager::estrela1a)
        .field("estrela2a", &Manager::estrela2a)
        .field("estrela3a", &Manager::estrela3a)
        .field("estrela1b", &Manager::estrela1b)
        .field("estrela2b", &Manager::estrela2b)
        .field("estrela3b", &Manager::estrela3b)
        .field("estrela1c", &Manager::estrela1c)
        .field("estrela2c", &Manager::estrela2c)
        .field("estrela3c", &Manager::estrela3c)
        .field("musicabase", &Manager::musicabase)
        .field("musicaacao", &Manager::musicaacao)
        .field("botaoinicio", &Manager::botaoinicio)
        .field("moedatx", &Manager::moedatx)
        .field("elixirtx", &Manager::elixirtx)
        .field("goldslider", &Manager::goldslider)
        .field("elixirslider", &Manager::elixirslider)
        .field("percentualtx", &Manager::percentualtx)
        .field("percentualtx2", &Manager::percentualtx2)
        .field("percentualtx3", &Manager::percentualtx3)
        .field("uigame1", &Manager::uigame1)
        .field("uigame2", &Manager::uigame2)
        .field("terminaok", &Manager::terminaok)
        .field("enemyCastleStrength", &Manager::enemyCastleStrength)
        .field("playerCastleStrength", &Manager::playerCastleStrength)
        .field("medidor", &Manager::medidor)
        .field("time", &Manager::time)
        .method("startGame", &Manager::startGame)
        .method("openMissionPanel", &Manager::openMissionPanel)
        .method("surrender", &Manager::surrender)
        .method("endGame", &Manager::endGame)
        .method("chamargameplay", &Manager::chamargameplay)
        .method("showHideUnits", &Manager::showHideUnits)
        .method("showHideMinimap", &Manager::showHideMinimap);
  }

 private:
  float strength(const char* tag) const;
  void stars();
  void endPanels();
  void logResult(const char* outcome);
  void unitsLine();
  void stopBattleMusic();

  BattleState* state_ = nullptr;
  platform::PrefsStore* prefs_ = nullptr;
  engine::ObjectRef characterButtons_, showHideUnitsButton_, minimapButton_, unitsLabel_,
      enemyStrengthText_;
  engine::Ref<engine::UiImage> playerBar_, enemyBar_, startPicture_;
  engine::ObjectRef gameOverMenu_, victoryMenu_, gamePanel_, missionPanel_;
  bool gameOverShowing_ = false, victoryShowing_ = false;  ///< panel routine started
  bool victoryLogged_ = false, defeatLogged_ = false;
  int bestStars_ = 0;
  platform::PrefKey kTutorial_, kLevel_, kMoeda_, kElixir_, kMaxGold_, kMaxElixir_, kPermitido_;
  platform::PrefKey kGanhouMoeda_, kGanhouElixir_;
};

}  // namespace battle
