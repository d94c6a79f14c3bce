// SampleTimer: binds its countdown to "unbiasedTimer"+tipo, ticks it and drives the alert.
#include "state/sample_timer.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/clock/clock.h"
#include "platform/prefs/prefs_store.h"

namespace state {

QUILL_COMPONENT(SampleTimer);

void SampleTimer::ensureStarted() {
  if (timer_.running()) return;
  if (!timer_.bound()) {
    timer_.bind(service<platform::PrefsStore>(), service<platform::GameClocks>().trusted,
                "unbiasedTimer", tipo);
  }
  timer_.start(kDefaultDelay);
}

void SampleTimer::start() {
  ensureStarted();
}

void SampleTimer::update() {
  timer_.beginFrame();
  // The alert lights up once the time to (or since) the end is over 200 s.
  const float alertLevel = timer_.somageral * 2.0f / 20.0f;
  if (engine::GameObject* alert = alerta.get()) {
    const bool show = alertLevel > 20.0f;
    if (alert->activeSelf() != show) alert->setActive(show);
  }
  timer_.endFrame();
  if (engine::TextMesh* label = tempo1.get()) {
    if (label->text != timer_.text()) label->text = timer_.text();
  }
}

void SampleTimer::onMouseDown() {
  resetar();
}

void SampleTimer::resetar() {
  ensureStarted();
  timer_.restart(tempogeral);
}

void SampleTimer::addtempo() {
  ensureStarted();
  timer_.addSeconds(60.0);
}

void SampleTimer::onApplicationPause(bool paused) {
  if (paused) {
    timer_.onPause();
  } else {
    timer_.onResume(kDefaultDelay);
  }
}

void SampleTimer::onApplicationQuit() {
  timer_.onQuit();
}

}  // namespace state
