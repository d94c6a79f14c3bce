// The army reset of the scene that follows a battle: every frame it empties the trained army
// and writes the training time of every troop kind.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "state/key_writes.h"

namespace state {

class zerarbuild : public engine::Component {
 public:
  void start() override;
  void update() override;

 private:
  InternedWrites writes_;
};

}  // namespace state
