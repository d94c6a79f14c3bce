// novosimulador: binds its countdown to "unbiasedTimer"+tipo and ticks it every frame.
#include "state/novosimulador.h"

#include "engine/engine.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"

namespace state {

// Drives one CountdownTimer from the component's callbacks. Whichever of start, resetar or
// addtempo runs first binds and starts it through ensureStarted, so the last two also work before
// start.
QUILL_COMPONENT(novosimulador);

void novosimulador::ensureStarted() {
  if (timer_.running()) return;
  // Once the timer is bound, this is skipped, so changing tipo later does not move the countdown
  // to another key.
  if (!timer_.bound()) {
    timer_.bind(service<platform::PrefsStore>(), service<platform::GameClocks>().trusted,
                "unbiasedTimer", tipo);
  }
  timer_.start(kDefaultDelay);
}

void novosimulador::start() {
  ensureStarted();
}

void novosimulador::update() {
  timer_.beginFrame();
  timer_.endFrame();
}

void novosimulador::resetar() {
  ensureStarted();
  timer_.restart(kRestartSeconds);
}

void novosimulador::addtempo() {
  ensureStarted();
  timer_.addSeconds(60.0);
}

void novosimulador::onApplicationPause(bool paused) {
  if (paused) {
    timer_.onPause();
  } else {
    timer_.onResume(kDefaultDelay);
  }
}

void novosimulador::onApplicationQuit() {
  timer_.onQuit();
}

}  // namespace state
