// The delayed scene loader.
#include "state/carregarcena.h"

#include "engine/engine.h"

namespace state {

QUILL_COMPONENT(carregarcena);

void carregarcena::start() {
  startRoutine(tempo, [this] { engine().loadScene(cena); });
}

}  // namespace state
