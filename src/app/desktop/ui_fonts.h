// The fonts the screen UI is drawn with: one typeface baked at a few sizes, so that large
// titles stay sharp and small labels stay legible.
#pragma once

#include <vector>

struct ImFont;

namespace app::desktop {

class UiFonts {
 public:
  /// Adds the fonts to ImGui's atlas (before the backend builds its font texture). Uses
  /// DejaVu Sans when installed, ImGui's built-in font otherwise.
  void load();
  /// The baked font that best serves text of `pixelSize`.
  ImFont* forSize(float pixelSize) const;
  ImFont* regular() const { return fonts_.empty() ? nullptr : fonts_.front(); }

 private:
  std::vector<ImFont*> fonts_;  // ascending sizes
};

}  // namespace app::desktop
