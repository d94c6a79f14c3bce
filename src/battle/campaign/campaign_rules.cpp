// The campaign and online battle rules.
#include "battle/campaign/campaign_rules.h"

#include "state/save_keys.h"

namespace battle {

using state::SaveKeys;

// Picks the save keys a battle loots and formats the star total; lootPool returns keys, not
// amounts, so callers read the balances themselves.
LootPool lootPool(platform::PrefsStore& prefs, int tutorial1, int level) {
  if (usesOnlinePool(tutorial1, level)) {
    return {prefs.key(SaveKeys::saque_moeda), prefs.key(SaveKeys::saque_elixir)};
  }
  return {SaveKeys::saque_moedaLevel.intern(prefs, level),
          SaveKeys::saque_elixirLevel.intern(prefs, level)};
}

// Prints the count as given, without limiting it to 36.
std::string starTotalText(int stars) {
  return std::to_string(stars) + "/" + std::to_string(kCampaignLevels * 3);
}

}  // namespace battle
