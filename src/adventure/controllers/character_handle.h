// The character a controller drives: a CharacterSystem, or a component that drives itself.
#pragma once

#include <memory>

#include "adventure/controllers/controlled_character.h"
#include "engine/component.h"

namespace adventure {

/// A weak handle on the character of an object: reads as empty once its component is gone.
class CharacterHandle {
 public:
  /// Binds the character on `object`: a component that is a ControlledCharacter itself, else
  /// the object's CharacterSystem. False (and empty) when it has neither.
  bool bind(engine::GameObject* object);
  /// The character, or nullptr when none is bound or its component is gone.
  ControlledCharacter* get() const { return comp_ ? driver_ : nullptr; }
  ControlledCharacter* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// The character's object, or nullptr.
  engine::GameObject* object() const { return comp_ ? &comp_->gameObject() : nullptr; }

 private:
  engine::ComponentRef<engine::Component> comp_;
  ControlledCharacter* driver_ = nullptr;
  std::shared_ptr<ControlledCharacter> link_;  // the adapter over a CharacterSystem
};

}  // namespace adventure
