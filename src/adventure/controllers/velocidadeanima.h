// velocidadeanima: the builder figure's look: a brisk walk, the working sound while it
// hammers at a site, and hidden while it rests inside its hut.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace engine {
class Animation;
class Collider;
}  // namespace engine

namespace adventure {

class velocidadeanima : public engine::Component {
 public:
  static constexpr float kWalkSpeed = 4.0f;
  int tipo = 0;                      ///< builder number 1..5
  int descanso = 0;                  ///< "descanso"+tipo: 1 while it works on a building
  engine::ObjectRef somtrabalhando;  ///< the working sound, shown while it hammers
  engine::ObjectRef parte1, parte2, parte3, parte4;  ///< the parts hidden inside the hut
  std::string walk = "Walk";                         ///< the figure's walking clip
  std::string work = "work";                         ///< the figure's working clip

  void awake() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::Reflect<velocidadeanima>& r) {
    r.field("tipo", &velocidadeanima::tipo)
        .field("descanso", &velocidadeanima::descanso)
        .field("somtrabalhando", &velocidadeanima::somtrabalhando)
        .field("parte1", &velocidadeanima::parte1)
        .field("parte2", &velocidadeanima::parte2)
        .field("parte3", &velocidadeanima::parte3)
        .field("parte4", &velocidadeanima::parte4)
        .field("walk", &velocidadeanima::walk)
        .field("work", &velocidadeanima::work);
  }

 private:
  bool isHome(const engine::Collider& other) const;
  void showParts(bool shown);
  engine::Animation* anim_ = nullptr;
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey restKey_{};
  std::string homeTag_;
};

}  // namespace adventure
