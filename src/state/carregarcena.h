// The delayed scene loader of loading scenes: waits `tempo` seconds, then loads `cena`.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace state {

class carregarcena : public engine::Component {
 public:
  std::string cena;  ///< scene to load
  float tempo = 0;   ///< seconds to wait after the scene starts

  void start() override;

  static void reflect(engine::Reflect<carregarcena>& r) {
    r.field("cena", &carregarcena::cena).field("tempo", &carregarcena::tempo);
  }
};

}  // namespace state
