// The buildings of an opponent village stand at random spots: drawn at start and again
// whenever one touches another building. Nothing is stored.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace village {

class posicaomultiplayer : public engine::Component {
 public:
  engine::ObjectRef casa;              ///< the building that is placed
  float x = 0.0f, y = 0.0f, z = 0.0f;  ///< the last spot drawn

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflect<posicaomultiplayer>& r) {
    r.field("casa", &posicaomultiplayer::casa)
        .field("x", &posicaomultiplayer::x)
        .field("y", &posicaomultiplayer::y)
        .field("z", &posicaomultiplayer::z);
  }

 private:
  void relocate();
};

}  // namespace village
