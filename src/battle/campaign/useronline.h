// useronline: the online opponent's name display.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/ui.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

// Keeps the text it writes to, bound by name through reflect, beside a store pointer that is null
// until start sets it, so update relies on start having run.
class useronline : public engine::Component {
 public:
  engine::Ref<engine::UiText> nomeuser;  ///< shows "usuario"

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<useronline>& r) {
    r.field("nomeuser", &useronline::nomeuser);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey kUser_;
};

}  // namespace battle
