// Writing and reading the worn-items text.
#include "adventure/items/worn_items_text.h"

#include <charconv>

namespace adventure {

// Converts worn slots to text and back by position: the writer puts all indices before all flags,
// and the parser splits both halves again and pairs index piece i with flag piece i. splitText
// returns views into its argument, so that text must outlive the pieces.
std::string wornItemsText(const std::vector<ItemSlot>& equipped, char separator) {
  std::string out;
  for (const ItemSlot& s : equipped) out += std::to_string(s.Index) + ",";
  out += separator;
  for (const ItemSlot& s : equipped) out += s.Active ? "True," : "False,";
  return out;
}

std::vector<std::string_view> splitText(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(sep, from);
    if (at == std::string_view::npos) {
      // Reached for every text, so even an empty one yields one piece, which is why the parser may
      // read halves[0] unchecked.
      parts.push_back(text.substr(from));
      return parts;
    }
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

std::optional<int> parseWholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "1.5" reads as 1 and is refused only
  // because `ptr` is not at the end.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::vector<std::optional<WornEntry>> parseWornItemsText(std::string_view text, char separator) {
  const std::vector<std::string_view> halves = splitText(text, separator);
  const std::vector<std::string_view> indices = splitText(halves[0], ',');
  const std::vector<std::string_view> flags =
      halves.size() > 1 ? splitText(halves[1], ',') : std::vector<std::string_view>{};
  std::vector<std::optional<WornEntry>> out(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // The trailing comma makes "7,0,0," four pieces; the empty fourth flag leaves its entry
    // nullopt.
    if (i >= flags.size() || flags[i].empty()) continue;
    // A peer's text is outside input: an index that is not a whole number is skipped.
    const std::optional<int> index = parseWholeNumber(indices[i]);
    if (!index) continue;
    out[i] = WornEntry{*index, flags[i] == "True"};
  }
  return out;
}

}  // namespace adventure
