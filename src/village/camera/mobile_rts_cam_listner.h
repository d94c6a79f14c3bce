// The one listener the village camera reports its gestures to (the village's selection).
#pragma once

#include "engine/camera.h"

namespace village {

/// Receives the gestures of MobileRTSCam. Every ray runs from the camera through the
/// pointer's screen position in the frame of the call.
class MobileRTSCamListner {
 public:
  virtual ~MobileRTSCamListner() = default;
  /// A press began.
  virtual void OnTouchDown(const engine::Ray& ray) = 0;
  /// A press ended (before OnDragEnd or OnTouch).
  virtual void OnTouchUp(const engine::Ray& ray) = 0;
  /// A tap: the press ended without becoming a drag.
  virtual void OnTouch(const engine::Ray& ray) = 0;
  /// The press moved far enough to become a drag.
  virtual void OnDragStart(const engine::Ray& ray) = 0;
  /// The drag's press ended.
  virtual void OnDragEnd(const engine::Ray& ray) = 0;
  /// The drag moved (or came back near its start).
  virtual void OnDrag(const engine::Ray& ray) = 0;
  /// The press stayed in place for the long-press period.
  virtual void OnLongPress(const engine::Ray& ray) = 0;
  /// The scroll wheel's value this frame, also when it is 0.
  virtual void OnMouseWheel(float fValue) = 0;
};

}  // namespace village
