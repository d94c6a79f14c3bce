// A gold-priced product card that counts its purchases per building id, and copies the count
// to "building"+id a moment after each purchase.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class gerenciarproduto : public engine::Component {
 public:
  /// Gold is the only currency the card takes.
  static constexpr int kPayGold = 1;
  /// Seconds between a purchase and the copy of the count to "building"+id.
  static constexpr double kReleaseDelay = 0.1;

  int numero_builder = 0;               ///< building id the card counts for
  int moeda = 0, elixir = 0, gema = 0;  ///< mirrors of the save
  int tipodepagamento = 0;              ///< 1 gold; any other value sells nothing
  int custo = 0;                        ///< price in gold
  int townhall = 0;                     ///< mirror of "nivel100"
  int maxdecompra = 0;                  ///< purchase limit at this town-hall level
  int totalcomprado = 0;                ///< purchases so far
  engine::ObjectRef ativo, desativo;    ///< buy look / limit-reached look
  int categoria = 0;

  void start() override;
  void update() override;
  /// The buy button: one product for `custo` gold.
  void comprar();

  static void reflect(engine::Reflect<gerenciarproduto>& r) {
    r.field("numero_builder", &gerenciarproduto::numero_builder)
        .field("moeda", &gerenciarproduto::moeda)
        .field("elixir", &gerenciarproduto::elixir)
        .field("gema", &gerenciarproduto::gema)
        .field("tipodepagamento", &gerenciarproduto::tipodepagamento)
        .field("custo", &gerenciarproduto::custo)
        .field("townhall", &gerenciarproduto::townhall)
        .field("maxdecompra", &gerenciarproduto::maxdecompra)
        .field("totalcomprado", &gerenciarproduto::totalcomprado)
        .field("ativo", &gerenciarproduto::ativo)
        .field("desativo", &gerenciarproduto::desativo)
        .field("categoria", &gerenciarproduto::categoria)
        .method("comprar", &gerenciarproduto::comprar);
  }

 private:
  void bindKeys();

  platform::PrefsStore* prefs_ = nullptr;
  int boundFor_ = -1;  ///< building id the per-card keys below belong to
  platform::PrefKey nivel100Key_, moedaKey_, elixirKey_, gemaKey_;
  platform::PrefKey maxdecompraKey_, totalcompradoKey_, buildingKey_;
};

}  // namespace village
