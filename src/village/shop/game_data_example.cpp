// The gem ledger.
#include "village/shop/game_data_example.h"

#include <cstdint>
#include <limits>

#include "state/currency.h"
#include "state/save_keys.h"

namespace village {

GameDataExample::GameDataExample(platform::PrefsStore& prefs)
    : prefs_(prefs), gemaKey_(prefs.key(state::SaveKeys::gema)) {}

int GameDataExample::coins() const {
  return prefs_.has(gemaKey_) ? prefs_.getInt(gemaKey_) : 0;
}

void GameDataExample::add(int amount) {
  // Bought gems are paid for: a total past the largest storable number stays at that number
  // instead of wrapping round to a negative balance.
  prefs_.setInt(gemaKey_, state::addSaturating(coins(), amount));
}

void GameDataExample::addForPack(int index, int amount) {
  switch (index) {
    case 0:
      AddCoins1(amount);
      break;
    case 1:
      AddCoins2(amount);
      break;
    case 2:
      AddCoins3(amount);
      break;
    case 3:
      AddCoins4(amount);
      break;
    case 4:
      AddCoins5(amount);
      break;
    case 5:
      AddCoins6(amount);
      break;
    default:
      break;
  }
}

}  // namespace village
