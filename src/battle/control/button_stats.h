// buttonStats: a unit button's stats pop-up, the child "Stats", shown while the pointer is
// over the button and hidden when it leaves or presses.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace battle {

class buttonStats : public engine::Component {
 public:
  void start() override;
  void update() override;

  static void reflect(engine::Reflect<buttonStats>&) {}

 private:
  engine::ObjectRef stats_;
  bool over_ = false;
};

}  // namespace battle
