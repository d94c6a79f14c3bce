// The self-hiding notice: it runs only while shown, so a gap in the frames it saw means it
// was hidden and shown again, and its time starts over.
#include "village/manager/avisotemporario.h"

#include "engine/engine.h"

namespace village {

QUILL_COMPONENT(avisotemporario);

void avisotemporario::update() {
  const engine::Time& t = engine().time();
  if (t.frameCount != lastFrame_ + 1) shownAt_ = t.time;
  lastFrame_ = t.frameCount;
  if (tempo > 0.0f && t.time - shownAt_ >= tempo) gameObject().setActive(false);
}

void avisotemporario::fechar() {
  gameObject().setActive(false);
}

}  // namespace village
