// gerlevel: one level button of the campaign's level map: locked or open by the highest open
// level, the stars won on it, the attack button of the selected level, and the way in.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace battle {

class gerlevel : public engine::Component {
 public:
  int level = 1;                       ///< campaign level 1 to 12
  engine::ObjectRef ativo, desativo;   ///< open and locked looks
  engine::ObjectRef est1, est2, est3;  ///< the star pictures
  engine::ObjectRef botaoatacar;       ///< attack button, shown for the selected level

  void start() override;
  void update() override;

  /// Selects this level: "level_goblin" = `level`, "modoonline" = 0.
  void chamar();
  /// After 0.2 s loads "load_battle".
  void chamar2();

  static void reflect(engine::Reflect<gerlevel>& r) {
    r.field("level", &gerlevel::level)
        .field("ativo", &gerlevel::ativo)
        .field("desativo", &gerlevel::desativo)
        .field("est1", &gerlevel::est1)
        .field("est2", &gerlevel::est2)
        .field("est3", &gerlevel::est3)
        .field("botaoatacar", &gerlevel::botaoatacar)
        .method("chamar", &gerlevel::chamar)
        .method("chamar2", &gerlevel::chamar2);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey kOpen_, kStars_, kLevel_, kOnline_;
};

}  // namespace battle
