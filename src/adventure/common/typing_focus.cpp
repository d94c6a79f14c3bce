// The engine's typing focus, when a component provides one.
#include "adventure/common/typing_focus.h"

#include "engine/engine.h"

namespace adventure {

bool typingText(const engine::Engine& engine) {
  const TypingFocus* focus = engine.findService<TypingFocus>();
  return focus && focus->typing();
}

}  // namespace adventure
