// How the window client draws: the choices that trade picture for speed, so that a slow
// (software) GL stays playable and the benchmark can measure what each one costs.
#pragma once

namespace app::desktop {

enum class Antialiasing {
  Auto,  ///< 4x multisampling on a hardware GL; none on a software rasteriser, where it
         ///< multiplies the cost of every triangle
  On,    ///< 4x multisampling whenever the driver offers it
  Off,
};

struct RenderSettings {
  Antialiasing antialiasing = Antialiasing::Auto;
  bool shadows = true;
  /// Leaves out shapes the camera cannot see (outside the view, or the exact copy of a shape
  /// already drawn at the same place) and draws the nearest opaque shapes first.
  bool skipUnseen = true;
  bool worldLabels = true;
};

}  // namespace app::desktop
