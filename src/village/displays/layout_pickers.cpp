// The random layout pickers: a draw from the engine's random numbers, then the entry shown.
#include "village/displays/layout_pickers.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace village {

QUILL_COMPONENT(gera);
QUILL_COMPONENT(gestor);

namespace {

/// Shows entry `index` of a list; a list too short for it shows nothing.
void showEntry(const std::vector<engine::ObjectRef>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  if (engine::GameObject* o = list[static_cast<std::size_t>(index)].get()) o->setActive(true);
}

}  // namespace

void gera::awake() {
  escolha = engine().random().range(0, kChoices);
  showEntry(basebuild, escolha);
}

void gera::start() {
  showEntry(basebuild, escolha);
}

void gestor::awake() {
  engine::Random& random = engine().random();
  padrao1 = random.range(0, kChoices);
  padrao2 = random.range(0, kChoices);
  padrao3 = random.range(0, kChoices);
  showEntry(predio1, padrao1);
  showEntry(predio2, padrao2);
  showEntry(predio3, padrao3);
}

}  // namespace village
