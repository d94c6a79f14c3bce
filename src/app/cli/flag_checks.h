// The bounds of the numeric flags of `run` and `play`, and the CLI11 checks that hold them:
// decimal text only, finite, inside a documented range.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "app/session/script.h"

namespace cli {

/// Most frames one run may have: 10^8, about 19 days of game time at 1/60 s a frame (longer
/// stretches of game time are what a script's `clock +S` is for).
inline constexpr std::int64_t kMaxFrames = 100'000'000;
/// Longest --seconds: the same as the latest time a script line may have.
inline constexpr double kMaxRunSeconds = app::kMaxScriptTime;
/// Largest --seed: seeds are 63-bit so that they read the same as signed and unsigned numbers.
inline constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 63) - 1;

/// A whole number written in decimal digits (no sign, no 0x, no exponent; leading zeros are
/// plain zeros) from `min` to `max`; the option's text becomes the canonical number, so CLI11
/// never reads it in another base.
CLI::Validator decimalWhole(std::uint64_t min, std::uint64_t max, const std::string& what);
/// A finite decimal number of seconds from `min` to `max` (no NaN, no infinity, no hex).
CLI::Validator decimalSeconds(double min, double max);
/// A path that is not empty ("" would silently mean the default save).
CLI::Validator nonEmptyPath();

/// Why a run of `frames` frames is too long, or nullopt. `what` names the flag or line.
std::optional<std::string> tooManyFrames(double frames, const std::string& what);
/// The frames a script needs to reach its first `quit` at `dt` seconds a frame, when it has
/// one and that is more than kMaxFrames: the message naming the line.
std::optional<std::string> scriptTooLong(const app::Script& script, double dt);

}  // namespace cli
