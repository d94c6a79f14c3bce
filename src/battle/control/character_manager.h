// CharacterManager: the deployment manager. It reads the army once at start, places a unit
// of the chosen kind where the player taps the deployment ground, shows each kind's count,
// fills the bomb bar, and lets the player box-select units to send them somewhere.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/control/troop.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

struct BattleState;

// The per-kind fields: the count text and the two looks of the kind's button area.
#define QUILL_PER_KIND(X) X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11)

class CharacterManager : public engine::Component {
 public:
  // ---- set in the scene ----
  std::string newUnitEffect;                  ///< effect prefab played where a unit lands
  std::string cursorTexture, cursorTexture1;  ///< pointer pictures: normal, selection mode
  std::string rectangleStyle;                 ///< GUI skin of the selection box
  bool highlightSelectedButton = false;
  float bombLoadingSpeed = 0.1f;  ///< share of the bomb bar filled per second
  float BombRange = 30.0f;        ///< spot angle of the bomb range light
  std::vector<Troop> troops;      ///< by kind 0..11
#define QUILL_KIND_FIELDS(n)                   \
  engine::Ref<engine::UiText> totaltrop##n##x; \
  engine::ObjectRef ativo##n, desativo##n;
  QUILL_PER_KIND(QUILL_KIND_FIELDS)
#undef QUILL_KIND_FIELDS

  // ---- run-time ----
  int permitido = 0;
  int myhero = 0;
  int selectedUnit = 0;
  int tutorial = 0;
  float bombProgress = 0.0f;
  bool isPlacingBomb = false;
  glm::vec2 mouseDownPos{0.0f}, mouseLastPos{0.0f};
  bool visible = false, isDown = false;

  void awake() override;
  void start() override;
  void update() override;
  void onGui(engine::Gui& gui) override;

#define QUILL_CHOOSE(n) \
  void choose##n() {    \
    myhero = n;         \
  }
  QUILL_PER_KIND(QUILL_CHOOSE)
#undef QUILL_CHOOSE
  void selectUnit(int unit);
  void selectCharacters();
  void placeBomb() {
    isPlacingBomb = true;
  }

  /// The army this battle offers for tutorial step `tutorial` from the trained counts.
  static std::array<int, 12> armyFor(int tutorial, const std::array<int, 12>& trained);

  static void reflect(engine::Reflect<CharacterManager>& r) {
    r.field("newUnitEffect", &CharacterManager::newUnitEffect)
        .field("cursorTexture", &CharacterManager::cursorTexture)
        .field("cursorTexture1", &CharacterManager::cursorTexture1)
        .field("rectangleStyle", &CharacterManager::rectangleStyle)
        .field("highlightSelectedButton", &CharacterManager::highlightSelectedButton)
        .field("bombLoadingSpeed", &CharacterManager::bombLoadingSpeed)
        .field("BombRange", &CharacterManager::BombRange)
        .field("troops", &CharacterManager::troops)
        .field("permitido", &CharacterManager::permitido)
        .field("myhero", &CharacterManager::myhero)
        .field("bombProgress", &CharacterManager::bombProgress)
        .field("isPlacingBomb", &CharacterManager::isPlacingBomb);
#define QUILL_KIND_REFLECT(n)                                     \
  r.field("totaltrop" #n "x", &CharacterManager::totaltrop##n##x) \
      .field("ativo" #n, &CharacterManager::ativo##n)             \
      .field("desativo" #n, &CharacterManager::desativo##n)       \
      .method("choose" #n, &CharacterManager::choose##n);
    QUILL_PER_KIND(QUILL_KIND_REFLECT)
#undef QUILL_KIND_REFLECT
    r.method("selectUnit", &CharacterManager::selectUnit)
        .method("selectCharacters", &CharacterManager::selectCharacters)
        .method("placeBomb", &CharacterManager::placeBomb);
  }

 private:
  void showCounts();
  void fillBombBar(float dt);
  void place();
  void goldWarning();
  void boxSelection();
  engine::Ref<engine::UiText>& countText(int kind);
  engine::ObjectRef& ativo(int kind);
  engine::ObjectRef& desativo(int kind);

  BattleState* state_ = nullptr;
  platform::PrefsStore* prefs_ = nullptr;
  engine::ObjectRef characterParent_, selectButton_, goldWarning_, bombLoadingBar_, bombButton_,
      bombRange_;
  std::string pointerPicture_;  ///< the pointer picture in use (the window has no cursors yet)
  platform::PrefKey kPermitido_;
};

}  // namespace battle
