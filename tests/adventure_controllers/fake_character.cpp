// Registers the controller tests' character and the stand-in for a hurtable object.
#include "fake_character.h"

namespace controllers_test {

/// A hurtable object for the top-down tap: the controller knows it by its type name.
class DamageManager : public engine::Component {
 public:
  static void reflect(engine::Reflect<DamageManager>&) {}
};

QUILL_COMPONENT(FakeCharacter);
QUILL_COMPONENT(DamageManager);

}  // namespace controllers_test
