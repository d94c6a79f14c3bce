// The picture settings a game chooses (quality level, multisampling, vertical sync, shadows,
// ...) as plain values: the game writes them, the window client applies what it can draw.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// Provided to the engine as a service by whoever runs it (the session, the test harness).
struct GraphicsQuality {
  /// The quality levels, lowest first.
  static constexpr std::array<const char*, 6> kLevelNames{"Very Low", "Low",       "Medium",
                                                          "High",     "Very High", "Ultra"};
  int qualityLevel = 3;          ///< index into kLevelNames
  int antiAliasing = 2;          ///< multisampling samples: 0, 2, 4 or 8
  int vsyncCount = 1;            ///< frames per swap (0: no vertical sync)
  int textureQuality = 0;        ///< texture resolution halvings (0: full resolution)
  int blendWeights = 2;          ///< 0, 1, 2 for 1, 2, 4 bone weights per vertex
  int anisotropicFiltering = 1;  ///< 0 off, 1 on, 2 forced on
  int shadowCascades = 2;        ///< cascade count: 0, 2 or 4
  int shadowProjection = 1;      ///< 0 close fit, 1 stable fit
  float shadowDistance = 70.0f;  ///< shadows are drawn up to this far (0: none)
  std::uint64_t revision = 0;    ///< bumped by every change (the window applies on change)

  /// Switches to a quality level (clamped) and takes that level's values for the rest.
  void setQualityLevel(int level) {
    struct Preset {
      int aa, vsync, texture, blend, aniso, cascades, projection;
      float shadows;
    };
    static constexpr std::array<Preset, 6> kPresets{{
        {0, 0, 1, 0, 0, 0, 1, 0.0f},
        {0, 0, 0, 1, 0, 0, 1, 20.0f},
        {0, 1, 0, 1, 1, 0, 1, 40.0f},
        {2, 1, 0, 2, 1, 2, 1, 70.0f},
        {4, 1, 0, 2, 2, 2, 1, 150.0f},
        {8, 1, 0, 2, 2, 4, 1, 150.0f},
    }};
    qualityLevel = level < 0 ? 0 : (level > 5 ? 5 : level);
    const Preset& p = kPresets[static_cast<std::size_t>(qualityLevel)];
    antiAliasing = p.aa;
    vsyncCount = p.vsync;
    textureQuality = p.texture;
    blendWeights = p.blend;
    anisotropicFiltering = p.aniso;
    shadowCascades = p.cascades;
    shadowProjection = p.projection;
    shadowDistance = p.shadows;
    ++revision;
  }
  /// Whether shadows are drawn at all.
  bool shadows() const { return shadowDistance > 0.0f; }
};

}  // namespace engine
