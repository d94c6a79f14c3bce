// SampleTimer: a plain countdown on a scene object; touching it restarts it, and an alert
// object shows while the remaining (or elapsed) time is over 200 seconds.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "state/countdown.h"

namespace state {

class SampleTimer : public engine::Component {
 public:
  /// Countdown id: the end time is stored under "unbiasedTimer" + tipo.
  int tipo = 0;
  /// Seconds a restart (touch or resetar) runs for.
  float tempogeral = 60.0f;
  /// Shown while somageral * 2 / 20 is above 20, hidden otherwise (optional).
  engine::ObjectRef alerta;
  /// Label that shows the remaining time (optional).
  engine::Ref<engine::TextMesh> tempo1;

  /// Seconds until the end when nothing is stored.
  static constexpr double kDefaultDelay = 60.0;

  void start() override;
  void update() override;
  void onMouseDown() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  /// Restarts the countdown for tempogeral seconds.
  void resetar();
  /// Moves the end 60 seconds later.
  void addtempo();

  const CountdownTimer& countdown() const { return timer_; }

  static void reflect(engine::Reflect<SampleTimer>& r) {
    r.field("tipo", &SampleTimer::tipo)
        .field("tempogeral", &SampleTimer::tempogeral)
        .field("alerta", &SampleTimer::alerta)
        .field("tempo1", &SampleTimer::tempo1)
        .method("resetar", &SampleTimer::resetar)
        .method("addtempo", &SampleTimer::addtempo);
  }

 private:
  /// Binds and reads the countdown the first time anything needs it.
  void ensureStarted();
  CountdownTimer timer_;
};

}  // namespace state
