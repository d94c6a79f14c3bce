// The text form of what a character wears, as peers exchange it: every attachment point's item
// index followed by ",", then a separator, then every point's worn flag ("True"/"False") and ",".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adventure/items/item_types.h"

namespace adventure {

/// One attachment point as the text gives it.
struct WornEntry {
  int index = 0;      ///< item index
  bool worn = false;  ///< flag "True"
};

/// "7,0,0,|True,False,False," for three points with item 7 worn on the first (separator '|';
/// the hero save uses '%').
std::string wornItemsText(const std::vector<ItemSlot>& equipped, char separator = '|');
/// The entries of such a text by position; a position whose index or flag is empty, or whose
/// index is not a whole number, is nullopt (left as it is). A text without the separator has
/// no flags, so every entry is nullopt.
std::vector<std::optional<WornEntry>> parseWornItemsText(std::string_view text,
                                                         char separator = '|');
/// The pieces of `text` between `sep` (a trailing separator gives a last empty piece).
std::vector<std::string_view> splitText(std::string_view text, char sep);
/// The whole decimal number of the text, or nullopt ("", "x", "1.5", out of range).
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace adventure
