// Game time as the components see it during one frame.
#pragma once

#include <cstdint>

namespace engine {

/// Frame timing. `time` and `deltaTime` are scaled by `timeScale`; the unscaled values are not.
struct Time {
  double time = 0.0;                ///< scaled seconds since the engine started
  double unscaledTime = 0.0;        ///< real (or simulated) seconds since the engine started
  float deltaTime = 0.0f;           ///< scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;   ///< seconds of this frame
  float smoothDeltaTime = 0.0f;     ///< deltaTime smoothed over recent frames
  float timeScale = 1.0f;           ///< 0 pauses scaled time
  double timeSinceLevelLoad = 0.0;  ///< scaled seconds since the current scene loaded
  std::int64_t frameCount = 0;      ///< frames ticked so far (the current frame's number)
};

}  // namespace engine
