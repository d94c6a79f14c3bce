// ganhoelixir: the prize routine of a result screen: 0.4 s after it is started, the prize's
// elixir and gold reach the player. The scene starts it: a control bound to `valores`, or the
// screen itself when `playOnStart` is set (once each time the screen is made).
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"

namespace battle {

class ganhoelixir : public engine::Component {
 public:
  int valorpremio = 0;       ///< elixir prize
  int valorpremio2 = 0;      ///< gold prize
  bool playOnStart = false;  ///< run `valores` when the screen first shows

  void start() override;
  /// After 0.4 s, "elixir" += `valorpremio` and "moeda" += `valorpremio2`.
  void valores();

  static void reflect(engine::Reflect<ganhoelixir>& r) {
    r.field("valorpremio", &ganhoelixir::valorpremio)
        .field("valorpremio2", &ganhoelixir::valorpremio2)
        .field("playOnStart", &ganhoelixir::playOnStart)
        .method("valores", &ganhoelixir::valores);
  }
};

}  // namespace battle
