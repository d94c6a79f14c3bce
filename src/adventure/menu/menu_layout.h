// The menu pages' shared look: colours and the title line.
#pragma once

#include <string_view>

#include "engine/color.h"
#include "engine/gui.h"

namespace adventure::menu {

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kDim{0.62f, 0.64f, 0.70f, 1.0f};
inline constexpr engine::Color kWarning{1.0f, 0.55f, 0.35f, 1.0f};
inline constexpr engine::Color kChosen{0.55f, 0.85f, 1.0f, 1.0f};

/// A page title in a line of its own: a band with the text large and centred.
inline void title(engine::Gui& gui, engine::GuiRect r, std::string_view text) {
  gui.setColor(kWhite);
  gui.box(r, "");
  gui.setLabelStyle(24.0f, true);
  gui.label(r, text);
  gui.setLabelStyle(16.0f, false);
}

}  // namespace adventure::menu
