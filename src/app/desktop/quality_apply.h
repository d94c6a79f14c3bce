// Applies the game's picture settings (engine::GraphicsQuality) to the window: vertical sync,
// multisampling on or off and shadows; and reads the choices a settings menu kept in the save.
#pragma once

#include <cstdint>

#include "engine/graphics_quality.h"
#include "platform/prefs/prefs_store.h"

namespace app::desktop {

class GlWindow;
class SceneRenderer;

/// Takes the picture settings stored in the save (by the battle's settings menu, in this run
/// or an earlier one) when it has them; leaves `q` as it is otherwise.
void readStoredQuality(platform::PrefsStore& prefs, engine::GraphicsQuality& q);

class QualityApply {
 public:
  /// `vsyncAllowed` false (scripted and screenshot runs) keeps vertical sync off.
  QualityApply(GlWindow& window, bool vsyncAllowed, bool shadowsAllowed)
      : window_(window), vsyncAllowed_(vsyncAllowed), shadowsAllowed_(shadowsAllowed) {}
  /// Applies `q` when it changed since the last call.
  void apply(const engine::GraphicsQuality& q, SceneRenderer* renderer);

 private:
  GlWindow& window_;
  bool vsyncAllowed_, shadowsAllowed_;
  std::uint64_t applied_ = UINT64_MAX;
};

}  // namespace app::desktop
