// meuexercito: one entry of the army screen: how many units of a kind are ready, shown only
// while there are some.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class meuexercito : public engine::Component {
 public:
  int tipo = 0;                            ///< troop kind
  engine::Ref<engine::UiText> valortropa;  ///< the count
  engine::ObjectRef ativo;                 ///< shown while the kind has units

  void awake() override;
  void update() override;

  static void reflect(engine::Reflect<meuexercito>& r) {
    r.field("tipo", &meuexercito::tipo)
        .field("valortropa", &meuexercito::valortropa)
        .field("ativo", &meuexercito::ativo);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey tropaKey_;
};

/// geratropas: at start, sets the trained units of one kind to a fixed number (scenes that
/// need a fixed army of one kind).
class geratropas : public engine::Component {
 public:
  int tropa = 0;  ///< troop kind
  int total = 0;  ///< units

  void start() override;

  static void reflect(engine::Reflect<geratropas>& r) {
    r.field("tropa", &geratropas::tropa).field("total", &geratropas::total);
  }
};

}  // namespace battle
