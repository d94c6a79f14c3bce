// The army reset.
#include "state/zerarbuild.h"

#include "engine/engine.h"
#include "state/reset_tables.h"

namespace state {

// Builds the army reset's writes once in start, then repeats them into the preferences store every
// frame.
QUILL_COMPONENT(zerarbuild);

void zerarbuild::start() {
  writes_ = InternedWrites(service<platform::PrefsStore>(), reset_tables::armyReset());
}

void zerarbuild::update() {
  writes_.writeTo(service<platform::PrefsStore>());
}

}  // namespace state
