// The rules of the campaign and online battles as plain functions: what a battle costs, which
// loot pool a battle takes from, how a level button looks and what the star total says.
#pragma once

#include <string>

#include "platform/prefs/prefs_store.h"

namespace battle {

/// Levels on the campaign map (1 to kCampaignLevels), three stars each.
inline constexpr int kCampaignLevels = 12;
/// Gold an online battle costs per town-hall level.
inline constexpr int kOnlinePricePerHall = 50;
/// Gold a skip to another online opponent costs.
inline constexpr int kSkipPrice = 50;
/// How many entries of the opponent list the search draws from (indices 0 to 989).
inline constexpr int kOpponentNames = 990;

/// The price of an online battle at town-hall level `townhall`.
constexpr int onlinePrice(int townhall) {
  return townhall * kOnlinePricePerHall;
}

/// The two loot pool keys a battle takes from.
struct LootPool {
  platform::PrefKey gold, elixir;
};

/// Whether a battle loots the online pools ("saque_moeda", "saque_elixir"): after the tutorial,
/// at level 0. Otherwise it loots "saque_moeda"+level and "saque_elixir"+level (the tutorial
/// battle, level 0 before the tutorial ends, takes row 0).
constexpr bool usesOnlinePool(int tutorial1, int level) {
  return tutorial1 == 30 && level == 0;
}

/// The pool keys for this tutorial step and level, interned in `prefs`.
LootPool lootPool(platform::PrefsStore& prefs, int tutorial1, int level);

/// How a level button looks: locked, or open with this many stars lit.
struct LevelLook {
  bool open = false;
  int stars = 0;  ///< stars shown (0 to 3; 0 while locked)
};

/// The look of level `level` with `openLevels` open ("level_geral_campanha") and `stars` won.
constexpr LevelLook levelLook(int level, int openLevels, int stars) {
  if (openLevels < level) return {false, 0};
  return {true, stars < 0 ? 0 : (stars > 3 ? 3 : stars)};
}

/// The star total as the battle choice panel shows it: "6/36".
std::string starTotalText(int stars);

}  // namespace battle
