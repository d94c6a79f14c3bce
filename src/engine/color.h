// RGBA colours as scene data writes them ("#d8b23a", "#d8b23a80" or [r, g, b, a]).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static std::optional<Color> parseHex(std::string_view text);
};

}  // namespace engine
