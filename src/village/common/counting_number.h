// A number on a HUD counter that counts up to a higher value over a short time instead of
// jumping to it (a collection reads as coins coming in); a lower value, a payment, shows at
// once, and the first value shows at once too (nothing counts up when the village opens).
#pragma once

#include <algorithm>
#include <cmath>

namespace village {

class CountingNumber {
 public:
  /// Seconds a rise takes to count up, whatever its size.
  static constexpr float kRiseSeconds = 0.6f;

  /// The value to show this frame, `dt` seconds after the last one, on the way to `target`.
  int step(int target, float dt) {
    if (!started_ || target < shown_) {
      started_ = true;
      from_ = shown_ = target_ = target;
      elapsed_ = kRiseSeconds;
      return shown_;
    }
    if (target != target_) {  // a new rise starts from what shows now
      from_ = shown_;
      target_ = target;
      elapsed_ = 0.0f;
    }
    elapsed_ = std::min(elapsed_ + std::max(dt, 0.0f), kRiseSeconds);
    const double share = static_cast<double>(elapsed_) / kRiseSeconds;
    shown_ = from_ + static_cast<int>(std::floor((static_cast<double>(target_) - from_) * share));
    if (elapsed_ >= kRiseSeconds) shown_ = target_;
    return shown_;
  }

  /// The value showing now.
  int shown() const { return shown_; }

 private:
  bool started_ = false;
  int from_ = 0, shown_ = 0, target_ = 0;
  float elapsed_ = 0.0f;
};

}  // namespace village
