// The gem packs sold through the platform's store: product ids and the gems each one gives.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace village {

struct GemPack {
  std::string_view productId;
  int gems;
};

/// Packs 1 to 6 (AddCoins1 .. AddCoins6), cheapest first.
inline constexpr std::array<GemPack, 6> kGemPacks{{
    {"gems100", 100},
    {"gems500", 500},
    {"gems1500", 1500},
    {"gems5000", 5000},
    {"gems15000", 15000},
    {"gems30000", 30000},
}};

/// Index (0..5) of the pack sold under a product id; nullopt for anything else.
inline std::optional<int> gemPackIndex(std::string_view productId) {
  for (std::size_t i = 0; i < kGemPacks.size(); ++i) {
    if (kGemPacks[i].productId == productId) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace village
