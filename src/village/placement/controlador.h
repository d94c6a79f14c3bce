// Keeps one object's height between 1 and 6.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace village {

class controlador : public engine::Component {
 public:
  engine::ObjectRef placa;  ///< the object whose local height stays in the band

  void update() override;

  static void reflect(engine::Reflect<controlador>& r) { r.field("placa", &controlador::placa); }
};

}  // namespace village
