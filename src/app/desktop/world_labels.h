// Draws the 3D text labels (TextMesh) as screen text at their projected points, sized by
// their distance from the camera, behind the screen UI.
#pragma once

namespace engine {
class Scene;
}

namespace app::desktop {

class UiFonts;

/// Call inside an ImGui frame; screen size in pixels.
void drawWorldLabels(engine::Scene& scene, const UiFonts& fonts, float screenWidth,
                     float screenHeight);

}  // namespace app::desktop
