// The frame length the engine tests step their manual clock by.
#pragma once

namespace engine_tests {

inline constexpr double kFrame = 1.0 / 60.0;

}  // namespace engine_tests
