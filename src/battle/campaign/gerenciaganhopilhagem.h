// gerenciaganhopilhagem: a battle's result screen: frees the army's housing when it first
// shows and shows the gold and elixir the battle brought in.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class gerenciaganhopilhagem : public engine::Component {
 public:
  engine::Ref<engine::UiText> ganhoumoedatx, ganhouelixirtx;  ///< gold and elixir won

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<gerenciaganhopilhagem>& r) {
    r.field("ganhoumoedatx", &gerenciaganhopilhagem::ganhoumoedatx)
        .field("ganhouelixirtx", &gerenciaganhopilhagem::ganhouelixirtx);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey kGold_, kElixir_;
};

}  // namespace battle
