// testador, receptor and testtropas: a diagnostic pair that shows a value passing through
// the save, and a component that does nothing.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"

namespace village {

/// Writes 5 to "testador" every frame.
class testador : public engine::Component {
 public:
  void update() override;
  static void reflect(engine::Reflect<testador>&) {}
};

/// Shows "testador" in its text every frame.
class receptor : public engine::Component {
 public:
  engine::Ref<engine::UiText> valortestador;
  void update() override;
  static void reflect(engine::Reflect<receptor>& r) {
    r.field("valortestador", &receptor::valortestador);
  }
};

/// Carries no behaviour.
class testtropas : public engine::Component {
 public:
  static void reflect(engine::Reflect<testtropas>&) {}
};

}  // namespace village
