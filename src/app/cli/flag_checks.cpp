// Checks for numeric and path flags: they read text the way a person means it (decimal) and
// refuse what would make a run endless or quietly use another save.
#include "app/cli/flag_checks.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace cli {

CLI::Validator decimalWhole(std::uint64_t min, std::uint64_t max, const std::string& what) {
  const std::string range = fmt::format("a whole number of {} from {} to {}", what, min, max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        std::uint64_t v = 0;
        if (digits) {
          auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
          if (ec != std::errc() || end != text.data() + text.size())
            return "'" + text + "' is not " + range;
        }
        if (!digits || v < min || v > max) return "'" + text + "' is not " + range;
        text = std::to_string(v);
        return {};
      },
      fmt::format("INT in [{}, {}]", min, max));
}

CLI::Validator decimalSeconds(double min, double max) {
  const std::string range = fmt::format("a number of seconds from {:g} to {:g}", min, max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        // from_chars reads decimal (and exponent) forms only: no hex, no "nan" or "inf" reach
        // the range check, and the whole text must be the number.
        auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
        if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v) || v < min ||
            v > max) {
          return "'" + text + "' is not " + range;
        }
        return {};
      },
      fmt::format("SECONDS in [{:g}, {:g}]", min, max));
}

CLI::Validator nonEmptyPath() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty()) return "an empty path (leave the flag out for the default)";
        return {};
      },
      "PATH");
}

std::optional<std::string> tooManyFrames(double frames, const std::string& what) {
  if (frames <= static_cast<double>(kMaxFrames)) return std::nullopt;
  return fmt::format("{} makes {:.0f} frames, more than the {} frames a run may have", what,
                     std::ceil(frames), kMaxFrames);
}

std::optional<std::string> scriptTooLong(const app::Script& script, double dt) {
  for (const app::ScriptAction& a : script.actions) {
    if (a.kind != app::ScriptAction::Kind::Quit) continue;
    return tooManyFrames(a.at / dt, fmt::format("{}:{}: quit at {:g} s (at {:g} s a frame)",
                                                script.file, a.line, a.at, dt));
  }
  return std::nullopt;
}

}  // namespace cli
