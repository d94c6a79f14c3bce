// passartutorial and encerratutorial: scene markers that set the tutorial step when their
// scene starts (the tutorial battle writes 15, the second tutorial battle 30).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace village {

/// Placed in the tutorial battle: the village opens at step 15 afterwards.
class passartutorial : public engine::Component {
 public:
  static constexpr int kStep = 15;
  void start() override;
  /// Does nothing (kept for scenes that bind it).
  void sair() {}
  static void reflect(engine::Reflect<passartutorial>& r) {
    r.method("sair", &passartutorial::sair);
  }
};

/// Placed in the second tutorial battle: the tutorial is finished from then on.
class encerratutorial : public engine::Component {
 public:
  static constexpr int kStep = 30;
  void start() override;
  /// Does nothing (kept for scenes that bind it).
  void sair() {}
  static void reflect(engine::Reflect<encerratutorial>& r) {
    r.method("sair", &encerratutorial::sair);
  }
};

}  // namespace village
