// The diagnostic pair: "testador" written by one and shown by the other.
#include "village/tutorial/diagnostics.h"

#include <string>

#include "engine/ui_show.h"
#include "platform/prefs/prefs_store.h"
#include "state/save_keys.h"

namespace village {

QUILL_COMPONENT(testador);
QUILL_COMPONENT(receptor);
QUILL_COMPONENT(testtropas);

void testador::update() {
  service<platform::PrefsStore>().setInt(state::SaveKeys::testador, 5);
}

void receptor::update() {
  engine::showText(
      valortestador,
      std::to_string(service<platform::PrefsStore>().getInt(state::SaveKeys::testador)));
}

}  // namespace village
