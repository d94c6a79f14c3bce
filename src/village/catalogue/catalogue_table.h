// What the shop sells by card category: count and limit keys, price, currency and the
// build-time label each card shows.
#pragma once

#include <array>
#include <string_view>

#include "state/save_keys.h"

namespace village {

/// The currency a catalogue price is paid in (the card's `tipocusto`).
enum class Currency : int { Gold = 1, Elixir = 2 };

/// One card category of the building shop.
struct CatalogueEntry {
  int categoria;
  std::string_view kind;      ///< what the card sells
  std::string_view countKey;  ///< how many of the kind the village owns
  std::string_view limitKey;  ///< how many the town hall allows
  int price;
  Currency currency;
  std::string_view label;  ///< build-time text on the card (display only)
};

using state::SaveKeys;

/// The building shop. Category 6 does not exist: builder huts have a card of their own.
inline constexpr std::array<CatalogueEntry, 18> kCatalogue{{
    {1, "gold storage", SaveKeys::gstorage, SaveKeys::maxtotalgstorage, 300, Currency::Elixir,
     "10s"},
    {2, "elixir storage", SaveKeys::estorage, SaveKeys::maxtotalestorage, 300, Currency::Gold,
     "10s"},
    {3, "gold mine", SaveKeys::mine, SaveKeys::maxtotalmine, 150, Currency::Elixir, "10s"},
    {4, "elixir collector", SaveKeys::collector, SaveKeys::maxtotalcollector, 150, Currency::Gold,
     "10s"},
    {5, "barrack", SaveKeys::barrack, SaveKeys::maxtotalbarrack, 200, Currency::Elixir, "10s"},
    {7, "army camp", SaveKeys::camp, SaveKeys::maxtotalcamp, 250, Currency::Elixir, "5m"},
    {8, "cannon", SaveKeys::wp_cannon, SaveKeys::maxtotalcannon, 250, Currency::Gold, "10s"},
    {9, "super cannon", SaveKeys::wp_cannon2, SaveKeys::maxtotalcannon2, 1000, Currency::Gold,
     "1h"},
    {10, "air defense", SaveKeys::wp_air, SaveKeys::maxtotalair, 20000, Currency::Gold, "4h"},
    {11, "super defense", SaveKeys::wp_air2, SaveKeys::maxtotalair2, 35000, Currency::Gold, "6h"},
    {12, "wall", SaveKeys::wp_muro, SaveKeys::maxtotalmuro, 50, Currency::Gold, "none"},
    {13, "bomb", SaveKeys::wp_bomb, SaveKeys::maxtotalbomb, 400, Currency::Gold, "none"},
    {14, "multi bomb", SaveKeys::wp_multibomb, SaveKeys::maxtotalmultibomb, 12500, Currency::Gold,
     "none"},
    {15, "archer tower", SaveKeys::wp_archer, SaveKeys::maxtotalarcher, 300000, Currency::Gold,
     "12h"},
    {16, "dragon fire", SaveKeys::wp_dragao, SaveKeys::maxtotaldragao, 800000, Currency::Gold,
     "24h"},
    {17, "wizard tower", SaveKeys::wp_wizard, SaveKeys::maxtotalwizard, 180000, Currency::Gold,
     "12h"},
    {18, "tower", SaveKeys::wp_tower, SaveKeys::maxtotaltower, 1000, Currency::Gold, "1m"},
    {19, "tesla", SaveKeys::wp_tesla, SaveKeys::maxtotaltesla, 1000000, Currency::Gold, "48h"},
}};

/// The entry of a card category, or nullptr for a category the shop does not sell.
constexpr const CatalogueEntry* catalogueEntry(int categoria) {
  for (const CatalogueEntry& e : kCatalogue) {
    if (e.categoria == categoria) return &e;
  }
  return nullptr;
}

}  // namespace village
