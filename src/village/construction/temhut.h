// temhut: a builder hut. Once the hut stands in the village its builder slot exists.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

class temhut : public engine::Component {
 public:
  /// The builder slot this hut gives, 1..5 (not the hut's building id).
  int tipo = 0;

  /// Writes "construtor"+tipo = 1.
  void start() override;

  static void reflect(engine::Reflect<temhut>& r) { r.field("tipo", &temhut::tipo); }
};

}  // namespace village
