// What a building-state display needs to see of the producer it drives.
#pragma once

namespace village {

/// Implemented by the gold mine and elixir collector components: the building-state display
/// keeps the selection arrow still while a producer holds 20 or more (its bubble shows then).
class ProducerView {
 public:
  virtual ~ProducerView() = default;
  /// The unclaimed amount the producer holds (`goldmine1`).
  virtual float heldAmount() const = 0;
};

}  // namespace village
