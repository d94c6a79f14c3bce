// The window's share of the picture settings.
#include "app/desktop/quality_apply.h"

#include <SDL.h>

#include "app/desktop/gl.h"
#include "app/desktop/gl_window.h"
#include "app/desktop/scene_renderer.h"
#include "state/save_keys.h"

namespace app::desktop {

using state::SaveKeys;

void readStoredQuality(platform::PrefsStore& prefs, engine::GraphicsQuality& q) {
  if (!prefs.has(SaveKeys::QualityLevel)) return;
  // As the settings menu applies them: the level's values, then each stored choice.
  q.setQualityLevel(prefs.getInt(SaveKeys::QualityLevel));
  if (prefs.has(SaveKeys::AntiAliasing)) q.antiAliasing = prefs.getInt(SaveKeys::AntiAliasing);
  if (prefs.has(SaveKeys::Vsync)) q.vsyncCount = prefs.getInt(SaveKeys::Vsync);
  if (prefs.has(SaveKeys::textureQuality))
    q.textureQuality = prefs.getInt(SaveKeys::textureQuality);
  if (prefs.has(SaveKeys::blendWeights)) q.blendWeights = prefs.getInt(SaveKeys::blendWeights);
  if (prefs.has(SaveKeys::anisotropicFiltering)) {
    q.anisotropicFiltering = prefs.getInt(SaveKeys::anisotropicFiltering);
  }
  if (prefs.has(SaveKeys::shadowCascades))
    q.shadowCascades = 2 * prefs.getInt(SaveKeys::shadowCascades);
  if (prefs.has(SaveKeys::shadowProjection)) {
    q.shadowProjection = prefs.getInt(SaveKeys::shadowProjection);
  }
  if (prefs.has(SaveKeys::shadowDistance)) {
    q.shadowDistance = static_cast<float>(prefs.getInt(SaveKeys::shadowDistance));
  }
  ++q.revision;
}

void QualityApply::apply(const engine::GraphicsQuality& q, SceneRenderer* renderer) {
  if (q.revision == applied_) return;
  applied_ = q.revision;
  SDL_GL_SetSwapInterval(vsyncAllowed_ ? q.vsyncCount : 0);
  // The window's sample count is fixed when it is made; the choice turns them on or off.
  if (window_.samples() > 0) {
    if (q.antiAliasing > 0) {
      glEnable(GL_MULTISAMPLE);
    } else {
      glDisable(GL_MULTISAMPLE);
    }
  }
  if (renderer) renderer->settings().shadows = shadowsAllowed_ && q.shadows();
}

}  // namespace app::desktop
