// The resource shop panel's counters (gems, gold, elixir) and its close button.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class ger_resource : public engine::Component {
 public:
  int gema = 0, moeda = 0, elixir = 0;
  engine::Ref<engine::UiText> gematx, moedatx, elixirtx;
  engine::ObjectRef tela;   ///< the panel
  engine::ObjectRef click;  ///< sound of the close button

  void start() override;
  void update() override;
  /// Plays the click, then hides the panel 0.1 s later.
  void fechartela();

  static void reflect(engine::Reflect<ger_resource>& r) {
    r.field("gema", &ger_resource::gema)
        .field("moeda", &ger_resource::moeda)
        .field("elixir", &ger_resource::elixir)
        .field("gematx", &ger_resource::gematx)
        .field("moedatx", &ger_resource::moedatx)
        .field("elixirtx", &ger_resource::elixirtx)
        .field("tela", &ger_resource::tela)
        .field("click", &ger_resource::click)
        .method("fechartela", &ger_resource::fechartela);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey gemaKey_, moedaKey_, elixirKey_;
};

}  // namespace village
