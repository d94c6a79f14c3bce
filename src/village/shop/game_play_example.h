// The gem-pack panel: starts the store glue, shows the gem total, keeps the pack buttons
// disabled until the store is ready, and starts a purchase per pack button.
#pragma once

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"
#include "village/shop/game_data_example.h"

namespace village {

class GamePlayExample : public engine::Component {
 public:
  std::vector<engine::ObjectRef> objectToEnbaleOnInit;          ///< shown once the store is ready
  std::vector<engine::ObjectRef> objectToDisableOnInit;         ///< hidden once the store is ready
  std::vector<engine::Ref<engine::UiButton>> initBoundButtons;  ///< the pack buttons
  engine::Ref<engine::UiText> coinsLable;                       ///< "Total Coins: N"
  std::vector<engine::Ref<engine::UiText>> priceLables;  ///< each pack's store price, in order

  void awake() override;
  void update() override;

  void AddCoins1();
  void AddCoins2();
  void AddCoins3();
  void AddCoins4();
  void AddCoins5();
  void AddCoins6();
  /// Signs in to the games service, or out when signed in.
  void ConncetButtonPress();

  static void reflect(engine::Reflect<GamePlayExample>& r) {
    r.field("objectToEnbaleOnInit", &GamePlayExample::objectToEnbaleOnInit)
        .field("objectToDisableOnInit", &GamePlayExample::objectToDisableOnInit)
        .field("initBoundButtons", &GamePlayExample::initBoundButtons)
        .field("coinsLable", &GamePlayExample::coinsLable)
        .field("priceLables", &GamePlayExample::priceLables)
        .method("AddCoins1", &GamePlayExample::AddCoins1)
        .method("AddCoins2", &GamePlayExample::AddCoins2)
        .method("AddCoins3", &GamePlayExample::AddCoins3)
        .method("AddCoins4", &GamePlayExample::AddCoins4)
        .method("AddCoins5", &GamePlayExample::AddCoins5)
        .method("AddCoins6", &GamePlayExample::AddCoins6)
        .method("ConncetButtonPress", &GamePlayExample::ConncetButtonPress);
  }

 private:
  void buyPack(int index);
  /// The gem label, the objects switched by readiness and the pack buttons' state.
  void refresh();

  platform::PrefsStore* prefs_ = nullptr;
  std::optional<GameDataExample> ledger_;  ///< the gem total, read every frame
};

}  // namespace village
