// The gem ledger of the gem-pack shop: reads the player's gems and credits bought packs.
#pragma once

#include "platform/prefs/prefs_store.h"

namespace village {

class GameDataExample {
 public:
  explicit GameDataExample(platform::PrefsStore& prefs);

  /// Current gems: "gema" when the save has it, else 0.
  int coins() const;

  /// Adds `amount` gems to "gema" (one operation per pack; they all do the same).
  void AddCoins1(int amount) { add(amount); }
  void AddCoins2(int amount) { add(amount); }
  void AddCoins3(int amount) { add(amount); }
  void AddCoins4(int amount) { add(amount); }
  void AddCoins5(int amount) { add(amount); }
  void AddCoins6(int amount) { add(amount); }

  /// The add operation of pack `index` (0..5).
  void addForPack(int index, int amount);

 private:
  void add(int amount);

  platform::PrefsStore& prefs_;
  platform::PrefKey gemaKey_;
};

}  // namespace village
