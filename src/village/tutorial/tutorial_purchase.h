// TutorialPurchase: a building the tutorial has the player buy, kept standing for the rest of
// the tutorial. A save that holds a step past the purchase but no village yet gets a fresh
// village from the first scene, building counts included; the building is put back there,
// paid for, so the steps after the purchase play on the village they speak of.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class TutorialPurchase : public engine::Component {
 public:
  std::string contagem;    ///< the key counting the kind ("barrack", "wp_cannon")
  std::string carteira;    ///< the key of the currency that pays ("moeda", "elixir")
  int preco = 0;           ///< the price
  int depois = 0;          ///< the first step at which the purchase has been made
  std::string construcao;  ///< a construction-state key set to 1 when the building is new
  engine::ObjectRef som;   ///< played by a purchase

  void start() override;
  /// Buys one: the count goes up by one and the price is paid (down to 0 at most: the
  /// tutorial never stops for want of a few coins).
  void comprar();

  static void reflect(engine::Reflect<TutorialPurchase>& r) {
    r.field("contagem", &TutorialPurchase::contagem)
        .field("carteira", &TutorialPurchase::carteira)
        .field("preco", &TutorialPurchase::preco)
        .field("depois", &TutorialPurchase::depois)
        .field("construcao", &TutorialPurchase::construcao)
        .field("som", &TutorialPurchase::som);
    r.method("comprar", &TutorialPurchase::comprar);
  }

 private:
  void pay();
};

}  // namespace village
