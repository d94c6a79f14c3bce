// A building card of the shop: shows the count against the town-hall limit and the price,
// and sells one building of its kind by raising the kind's counter.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace village {

struct CatalogueEntry;

class gecomprasoutros : public engine::Component {
 public:
  int categoria = 0;                         ///< catalogue category of the card (scene data)
  int produto = 0;                           ///< buildings of the kind owned
  engine::Ref<engine::UiText> valorpode;     ///< price shown when the player can pay
  engine::Ref<engine::UiText> valornaopode;  ///< price shown when the player cannot pay
  engine::Ref<engine::UiText> totalbuilder;  ///< "count/limit"
  int gema = 0;                              ///< gems (mirror)
  int custo = 0;                             ///< price of one building
  int pode = 0;                              ///< 1 from a purchase until the card closes
  engine::ObjectRef click;                   ///< purchase sound
  engine::ObjectRef telaloja1, telaloja2;    ///< shop panels closed after a purchase
  engine::ObjectRef ativo, desativo;         ///< buy button / limit-reached look
  /// The limit look's text: "Needs Town Hall N" while a higher town hall allows another
  /// building of the kind, else "Limit reached" (optional).
  engine::Ref<engine::UiText> limitetx;
  float tempobuild = 0;                 ///< not used
  engine::Ref<engine::UiText> tempotx;  ///< build-time label
  int moeda = 0, elixir = 0;            ///< gold and elixir (mirrors)
  int totalcompra = 0;                  ///< limit of the kind at this town-hall level
  int tipocusto = 0;                    ///< 1 gold, 2 elixir

  void start() override;
  void update() override;
  /// The buy button: sells one building when under the limit, unlocked and affordable.
  void comprar();
  /// Releases the purchase lock and closes the shop panels 0.1 s later.
  void fechar();

  /// How often the purchase sound has played.
  int clicksPlayed() const { return clicksPlayed_; }

  static constexpr double kCloseDelay = 0.1;

  static void reflect(engine::Reflect<gecomprasoutros>& r) {
    r.field("categoria", &gecomprasoutros::categoria)
        .field("produto", &gecomprasoutros::produto)
        .field("valorpode", &gecomprasoutros::valorpode)
        .field("valornaopode", &gecomprasoutros::valornaopode)
        .field("totalbuilder", &gecomprasoutros::totalbuilder)
        .field("gema", &gecomprasoutros::gema)
        .field("custo", &gecomprasoutros::custo)
        .field("pode", &gecomprasoutros::pode)
        .field("click", &gecomprasoutros::click)
        .field("telaloja1", &gecomprasoutros::telaloja1)
        .field("telaloja2", &gecomprasoutros::telaloja2)
        .field("ativo", &gecomprasoutros::ativo)
        .field("desativo", &gecomprasoutros::desativo)
        .field("limitetx", &gecomprasoutros::limitetx)
        .field("tempobuild", &gecomprasoutros::tempobuild)
        .field("tempotx", &gecomprasoutros::tempotx)
        .field("moeda", &gecomprasoutros::moeda)
        .field("elixir", &gecomprasoutros::elixir)
        .field("totalcompra", &gecomprasoutros::totalcompra)
        .field("tipocusto", &gecomprasoutros::tipocusto)
        .method("comprar", &gecomprasoutros::comprar)
        .method("fechar", &gecomprasoutros::fechar);
  }

 private:
  /// Keys of the card's category (interned at start).
  void internKeys();
  /// Step 1 of the frame: label, count, limit, price and the buy/limit look.
  void readCategory();
  /// Steps 2-4: mirrors, count text and which price text shows.
  void readWallet();
  void showPrice();
  void playClick();
  /// Says why the card cannot sell: the town hall it needs, or the kind's last limit.
  void showLimit();

  const CatalogueEntry* entry_ = nullptr;
  int internedFor_ = -1;  ///< category the keys below belong to
  platform::PrefKey countKey_, limitKey_, gemaKey_, moedaKey_, elixirKey_;
  /// The hide-epoch of the card's object at the purchase: when it differs, the card was
  /// closed before its release routine ran and the lock must not outlive that.
  std::uint32_t lockEpoch_ = 0;
  int clicksPlayed_ = 0;
  int shownLimit_ = -1;  ///< town-hall level the limit text names (0: "Limit reached")
};

}  // namespace village
