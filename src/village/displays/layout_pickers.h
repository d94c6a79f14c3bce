// The random layout pickers: each shows one entry, drawn at random, of its lists of objects
// (alternative arrangements of scenery or of an opponent's village).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace village {

/// Shows one of 18 arrangements.
class gera : public engine::Component {
 public:
  /// The arrangements (at least 18).
  std::vector<engine::ObjectRef> basebuild;
  /// The one drawn, 0..17.
  int escolha = 0;

  static constexpr int kChoices = 18;

  /// Draws `escolha` and shows that arrangement.
  void awake() override;
  /// Shows the drawn arrangement again (something may have hidden it since).
  void start() override;

  static void reflect(engine::Reflect<gera>& r) { r.field("basebuild", &gera::basebuild); }
};

/// Shows one of 21 arrangements in each of three lists, drawn independently.
class gestor : public engine::Component {
 public:
  std::vector<engine::ObjectRef> predio1, predio2, predio3;
  /// The entries drawn, 0..20 each.
  int padrao1 = 0, padrao2 = 0, padrao3 = 0;

  static constexpr int kChoices = 21;

  /// Draws the three entries and shows them.
  void awake() override;

  static void reflect(engine::Reflect<gestor>& r) {
    r.field("predio1", &gestor::predio1)
        .field("predio2", &gestor::predio2)
        .field("predio3", &gestor::predio3);
  }
};

}  // namespace village
