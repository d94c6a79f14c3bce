// testando111: a test initialiser: opens campaign level 1 and selects it.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

class testando111 : public engine::Component {
 public:
  void start() override;

  static void reflect(engine::Reflect<testando111>&) {}
};

}  // namespace battle
