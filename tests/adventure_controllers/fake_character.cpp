// Registers the controller tests' character.
#include "fake_character.h"

namespace controllers_test {

QUILL_COMPONENT(FakeCharacter);

}  // namespace controllers_test
