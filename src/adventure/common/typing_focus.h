// Whether a text field of the game takes the keyboard: while one does, the keys type into it
// and the gameplay that reads keys (the hero's walk, the shortcut bar) leaves them alone.
#pragma once

namespace engine {
class Engine;
}

namespace adventure {

/// What a component with a text field (the chat) provides to the engine while it lives.
class TypingFocus {
 public:
  virtual ~TypingFocus() = default;
  /// A text field takes the keys now.
  virtual bool typing() const = 0;
};

/// True while a text field of the game takes the keyboard.
bool typingText(const engine::Engine& engine);

}  // namespace adventure
