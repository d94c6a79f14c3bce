// Puts the minimap camera's picture in its corner of the screen.
#pragma once

#include <string>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/gui.h"
#include "engine/object_ref.h"

namespace adventure {

/// Every frame, places the map camera's viewport at x 10 with the size of `Size`, `Size.y`
/// pixels from the top of the screen, and frames it in the GUI pass.
class MiniMapScaler : public engine::Component {
 public:
  engine::ComponentRef<engine::Camera> MiniMapCamera;  ///< the map camera (own object's if unset)
  engine::GuiRect Size{10, 10, 200, 200};              ///< x, y from the top, width, height
  std::string Skin;                                    ///< screen style

  void awake() override;
  void update() override;
  void onGui(engine::Gui& gui) override;
  /// The map's rectangle in GUI pixels (from the top left).
  engine::GuiRect screenRect() const { return {10.0f, Size.y, Size.w, Size.h}; }

  static void reflect(engine::Reflect<MiniMapScaler>& r);
};

}  // namespace adventure
