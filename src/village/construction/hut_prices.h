// What the next builder hut costs in gems, by the number of huts already bought.
#pragma once

#include <array>

namespace village {

/// Gems for the next hut with 1, 2, 3 and 4 huts bought (the 2nd hut costs 250, the 5th 2,000).
inline constexpr std::array<int, 4> kHutPrices{250, 500, 1000, 2000};

/// The price of the next hut with `huts` bought. 1 or fewer price the second hut; from 5 on
/// there is no new price and `last` is kept.
constexpr int nextHutPrice(int huts, int last) {
  if (huts <= 1) return kHutPrices[0];
  if (huts <= 4) return kHutPrices[static_cast<std::size_t>(huts - 1)];
  return last;
}

}  // namespace village
