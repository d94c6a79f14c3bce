// premiacao: the campaign reward of a won campaign battle: opens one more campaign level when
// it first shows.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

class premiacao : public engine::Component {
 public:
  void start() override;

  static void reflect(engine::Reflect<premiacao>&) {}
};

}  // namespace battle
