// checarbuilding: a tutorial hint shown while the player owns none of a kind of building.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace village {

class checarbuilding : public engine::Component {
 public:
  /// Name of the integer key counting the buildings of the kind (e.g. "mine").
  std::string tipopredio;
  /// Its value this frame.
  int valor = 0;
  /// The hint, shown exactly while `valor` is 0 or less.
  engine::ObjectRef tutorial;

  void start() override;
  void update() override;

  static void reflect(engine::Reflect<checarbuilding>& r) {
    r.field("tipopredio", &checarbuilding::tipopredio).field("tutorial", &checarbuilding::tutorial);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey key_;
};

}  // namespace village
