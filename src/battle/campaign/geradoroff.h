// geradoroff: the online battle's skip-or-leave control: with 50 gold or more, pays it,
// empties the online pools and starts a battle against another opponent; with less, goes back
// to the village.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

class geradoroff : public engine::Component {
 public:
  /// Skips to another opponent, or leaves when gold is short.
  void chamar();

  static void reflect(engine::Reflect<geradoroff>& r) { r.method("chamar", &geradoroff::chamar); }
};

}  // namespace battle
