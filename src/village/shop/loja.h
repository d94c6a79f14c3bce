// The resource shop: six offers that turn gems into gold or elixir.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class loja : public engine::Component {
 public:
  int moeda = 0, gema = 0, elixir = 0;  ///< mirrors of the save, refreshed every frame
  engine::ObjectRef aviso;              ///< not-enough-gems warning
  engine::ObjectRef buy;                ///< purchase sound

  void start() override;
  void update() override;

  void comprar1() { comprar(0); }
  void comprar2() { comprar(1); }
  void comprar3() { comprar(2); }
  void comprar4() { comprar(3); }
  void comprar5() { comprar(4); }
  void comprar6() { comprar(5); }

  static void reflect(engine::Reflect<loja>& r) {
    r.field("moeda", &loja::moeda)
        .field("gema", &loja::gema)
        .field("elixir", &loja::elixir)
        .field("aviso", &loja::aviso)
        .field("buy", &loja::buy)
        .method("comprar1", &loja::comprar1)
        .method("comprar2", &loja::comprar2)
        .method("comprar3", &loja::comprar3)
        .method("comprar4", &loja::comprar4)
        .method("comprar5", &loja::comprar5)
        .method("comprar6", &loja::comprar6);
  }

 private:
  /// Offer `index` of the offer table.
  void comprar(int index);
  void bindKeys();
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey gemaKey_, moedaKey_, elixirKey_;
};

}  // namespace village
