// The countdown values a timed building shows: copies, named as the building's fields, of
// what its countdown derived at the start of the frame.
#pragma once

#include "engine/data/registry.h"
#include "state/countdown.h"

namespace village {

/// Derived by the timed buildings (producers, TownHall1, the construction countdown).
struct CountdownFields {
  int hora1 = 0, minuto1 = 0, segundo1 = 0;  ///< hours x 3600, minutes x 60, seconds
  float atual = 0.0f;                        ///< remaining seconds, signed, without days
  float somageral = 0.0f;                    ///< |atual|: seconds to or since the end

  /// Takes the five values the countdown derived in its beginFrame().
  void copyCountdown(const state::CountdownTimer& timer) {
    hora1 = timer.hora1;
    minuto1 = timer.minuto1;
    segundo1 = timer.segundo1;
    atual = timer.atual;
    somageral = timer.somageral;
  }

  /// Binds the five fields by their names for a component T deriving from this.
  template <class T>
  static void reflectCountdown(engine::Reflect<T>& r) {
    using F = CountdownFields;
    r.field("hora1", static_cast<int T::*>(&F::hora1))
        .field("minuto1", static_cast<int T::*>(&F::minuto1))
        .field("segundo1", static_cast<int T::*>(&F::segundo1))
        .field("atual", static_cast<float T::*>(&F::atual))
        .field("somageral", static_cast<float T::*>(&F::somageral));
  }
};

}  // namespace village
