// The pop-up: a centred box with a message and "Close", over an optional full-screen picture.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/data/registry.h"

namespace adventure {

/// A message for the player; ShowPopup opens it, "Close" shuts it.
class Popup : public engine::Component {
 public:
  std::string skin;     ///< screen style
  std::string bg;       ///< full-screen picture behind the box ("" none)
  std::string Text;     ///< the message
  bool Active = false;  ///< open

  /// Opens the pop-up with `text`.
  void ShowPopup(const std::string& text);
  void onGui(engine::Gui& gui) override;

  static void reflect(engine::Reflect<Popup>& r);
};

}  // namespace adventure
