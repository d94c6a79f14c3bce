// novosimulador: a countdown with nothing visible; restarts always run for 10 seconds.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "state/countdown.h"

namespace state {

class novosimulador : public engine::Component {
 public:
  /// Countdown id: the end time is stored under "unbiasedTimer" + tipo.
  int tipo = 0;

  /// Seconds until the end when nothing is stored, and the length of every restart.
  static constexpr double kDefaultDelay = 10.0;
  static constexpr double kRestartSeconds = 10.0;

  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  /// Restarts the countdown for 10 seconds.
  void resetar();
  /// Moves the end 60 seconds later.
  void addtempo();

  const CountdownTimer& countdown() const { return timer_; }

  static void reflect(engine::Reflect<novosimulador>& r) {
    r.field("tipo", &novosimulador::tipo)
        .method("resetar", &novosimulador::resetar)
        .method("addtempo", &novosimulador::addtempo);
  }

 private:
  void ensureStarted();
  CountdownTimer timer_;
};

}  // namespace state
