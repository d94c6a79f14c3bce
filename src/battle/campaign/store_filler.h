// saque and saque2: the fillers on the online opponent's gold and elixir stores. Each draws a
// random amount when its store starts and, 0.2 s later, adds it to the online pool of its
// resource, reading the pool first so that every store's amount adds up.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/random.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

/// The gold store's filler: 200 to 349 gold into "saque_moeda".
struct GoldFill {
  static constexpr int kMin = 200, kMax = 349;
  static constexpr const char* kPoolKey = "saque_moeda";
};
/// The elixir store's filler: 200 to 399 elixir into "saque_elixir".
struct ElixirFill {
  static constexpr int kMin = 200, kMax = 399;
  static constexpr const char* kPoolKey = "saque_elixir";
};

template <class Fill>
class StoreFiller : public engine::Component {
 public:
  int valor = 0;  ///< the amount this store adds (drawn at start)
  int pool = 0;   ///< mirror of the pool as last read (`saque_moeda` or `saque_elixir`)

  void start() override {
    auto& prefs = service<platform::PrefsStore>();
    key_ = prefs.key(Fill::kPoolKey);
    valor = draw(randomSource());
    startRoutine(0.2, [this, &prefs] {
      pool = prefs.getInt(key_);
      pool += valor;
      prefs.setInt(key_, pool);
    });
  }

  /// One amount: kMin to kMax, both ends included.
  static int draw(engine::Random& random) { return random.range(Fill::kMin, Fill::kMax + 1); }

  static void reflect(engine::Reflect<StoreFiller>& r) {
    r.field("valor", &StoreFiller::valor).field(Fill::kPoolKey, &StoreFiller::pool);
  }

 private:
  engine::Random& randomSource();  // the engine's (seeded runs draw the same stores)
  platform::PrefKey key_;
};

using saque = StoreFiller<GoldFill>;
using saque2 = StoreFiller<ElixirFill>;

}  // namespace battle
