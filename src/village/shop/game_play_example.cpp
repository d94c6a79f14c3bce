// The gem-pack panel.
#include "village/shop/game_play_example.h"

#include <string>

#include "platform/store/games_service.h"
#include "village/common/labels.h"
#include "village/shop/game_billing_manager_example.h"
#include "village/shop/gem_packs.h"

namespace village {

// Polls rather than listens: each refresh reads the saved gem total, the store glue's ready flag
// and its prices, and pushes them into the labels and buttons. A pack press goes the other way,
// through buyPack into the glue, and the new total shows on a refresh after the credit. awake has
// to run first, since it creates the ledger that refresh reads.
QUILL_COMPONENT(GamePlayExample);

void GamePlayExample::awake() {
  prefs_ = &service<platform::PrefsStore>();
  ledger_.emplace(*prefs_);
  GameBillingManagerExample::init(*prefs_);
  // The pack buttons are disabled from the start, not only from the first frame on.
  refresh();
}

void GamePlayExample::update() {
  refresh();
}

void GamePlayExample::refresh() {
  showText(coinsLable, "Total Coins: " + std::to_string(ledger_->coins()));
  const bool ready = GameBillingManagerExample::isInited();
  if (ready) {
    // Switched in one direction only: until the store is ready these objects keep the state the
    // scene gave them.
    for (const engine::ObjectRef& o : objectToEnbaleOnInit) setShown(o, true);
    for (const engine::ObjectRef& o : objectToDisableOnInit) setShown(o, false);
  }
  for (const engine::Ref<engine::UiButton>& b : initBoundButtons) {
    if (engine::UiButton* button = b.get()) button->interactable = ready;
  }
  // The store's prices, in the player's currency, once it has sent them.
  for (std::size_t i = 0; i < priceLables.size() && i < kGemPacks.size(); ++i) {
    const std::string& price = GameBillingManagerExample::priceOf(kGemPacks[i].productId);
    // Without a price the label keeps its current text.
    if (!price.empty()) showText(priceLables[i], price);
  }
}

void GamePlayExample::buyPack(int index) {
  // The index is not checked here, so it must be a valid row of kGemPacks.
  GameBillingManagerExample::purchase(std::string(kGemPacks[index].productId));
}

void GamePlayExample::AddCoins1() {
  buyPack(0);
}
void GamePlayExample::AddCoins2() {
  buyPack(1);
}
void GamePlayExample::AddCoins3() {
  buyPack(2);
}
void GamePlayExample::AddCoins4() {
  buyPack(3);
}
void GamePlayExample::AddCoins5() {
  buyPack(4);
}
void GamePlayExample::AddCoins6() {
  buyPack(5);
}

void GamePlayExample::ConncetButtonPress() {
  platform::GamesService& games = platform::localGamesService();
  if (games.connected()) {
    games.disconnect();
  } else {
    games.connect();
  }
}

}  // namespace village
