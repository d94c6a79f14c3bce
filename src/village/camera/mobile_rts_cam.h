// The village's touch camera rig: turns pointer and finger input into gestures for one
// listener and pans (with inertia), zooms (wheel or pinch, about the fingers), twists and
// tilts the rig, within an optional rectangle or circle.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/input.h"
#include "engine/object_ref.h"
#include "village/camera/ground_plane.h"
#include "village/camera/mobile_rts_cam_listner.h"

namespace village {

/// Where the rig may pan to.
enum class BorderType { None = -1, Rect = 0, Circle = 1 };
/// What a two-finger gesture does.
enum class PinchType { None = -1, Zoom = 0, Rotate = 1, Up = 2, Max = 3 };

/// Scene data writes the enumerations by name ("Rect") or by number (0).
void readField(const nlohmann::json& j, BorderType& out, engine::LoadContext&);
void readField(const nlohmann::json& j, PinchType& out, engine::LoadContext&);
/// Written by name.
void writeField(const BorderType& v, nlohmann::json& out);
void writeField(const PinchType& v, nlohmann::json& out);

/// The camera rig controller. Sits on the rig's root object; its child "Main Camera"
/// carries the camera, at local (0, 0, -zoom) when perspective.
class MobileRTSCam : public engine::Component {
 public:
  /// The live controller (set when it is created).
  static MobileRTSCam* instance;

  /// The registered gesture listener (none: gestures go nowhere).
  MobileRTSCamListner* Listner = nullptr;
  /// The camera child and the rig root.
  engine::ObjectRef trCamera, trCameraRoot;

  bool camPanningUse = true;  ///< a drag pans the rig
  BorderType borderType = BorderType::None;
  bool BorderUse = true;  ///< kept for scene data; the bound is chosen by borderType alone
  float XMin = -30.0f, XMax = 30.0f, ZMin = -30.0f, ZMax = 30.0f;
  float CircleBorderRadius = 20.0f;
  float zoomMax = 50.0f, zoomMin = 20.0f;
  float zoomCurrent = 0.0f;  ///< taken from the camera's distance when created
  float zoomSpeed = 2.0f;

  bool bInTouch = false;  ///< a press is in progress
  /// Rig position when the press (or the wheel zoom, or the pinch) began.
  glm::vec3 vCamRootPosOld{0.0f};
  /// Pointer position when the press began and in the previous frame (pixels).
  glm::vec3 mousePosStart{0.0f}, mousePosPrev{0.0f};
  engine::Camera* camMain = nullptr;
  bool Dragged = false;  ///< the current press became a drag
  Plane xzPlane;         ///< the ground
  engine::Ray ray;       ///< the pointer ray of this frame
  /// Ground point under the pointer relative to the rig: at the press start, last pan frame.
  glm::vec3 vPickStart{0.0f}, vPickOld{0.0f};
  glm::vec3 vCameraPanDir{0.0f};  ///< last pan offset

  bool InertiaUse = true;
  bool InertiaActive = false;    ///< the rig is gliding
  glm::vec3 InertiaSpeed{0.0f};  ///< ground units per frame
  float InertiaAge = 0.0f;       ///< seconds
  bool InZoom = false;           ///< a wheel zoom is in progress
  bool LongTabCheck = true;      ///< the long press can still fire in this press
  float LongTabPeriod = 0.5f;    ///< seconds until a long press
  float ClickAfter = 0.0f;       ///< time the press has stayed in place
  float fCamPanLimit = 0.0f;     ///< counts down after a pinch

  bool InPinch = false;
  PinchType pinchType = PinchType::None;
  glm::vec3 vPinchDirStart{0.0f};  ///< unit direction finger 0 -> finger 1 at pinch start
  float fPinchDistanceStart = 0.0f;
  /// Ground point under the fingers' midpoint at pinch start, relative to the rig.
  glm::vec3 vPinchPickCenterStart{0.0f};
  glm::vec3 vCamRootRotStart{0.0f}, vCamRootRot{0.0f};  ///< rig Euler angles, degrees
  glm::vec2 vTouchPosStart[2] = {glm::vec2(0.0f), glm::vec2(0.0f)};
  float ZoomStart = 0.0f;
  bool UseYRotation = true, UseXRotation = true;
  float fDragCheckMin = 0.1f;     ///< pixels before a press is a drag
  float fInertiaCheckMin = 0.1f;  ///< slowest glide
  int pode = 0;                   ///< 0 during the first second

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  /// Moves the rig root to vPos, bounded by borderType.
  void SetCameraPosition(glm::vec3 vPos);
  /// Clamps the zoom to [zoomMin, zoomMax] and applies it to the camera.
  void SetCameraZoom(float value);
  /// Zoom at fRatio between zoomMin (0) and zoomMax (1).
  void SetCameraZoomRatio(float fRatio);
  /// Moves the rig so that the ground point vPickStart (relative to the rig at the start of
  /// the gesture) lies under the screen point vTouch again.
  void UpjustPickPos(glm::vec3 vTouch, glm::vec3 vPickStart);

  static void reflect(engine::Reflect<MobileRTSCam>& r);

 private:
  engine::Transform* root() const;
  glm::vec3 rigPosition() const;
  /// The ray through a screen point (a ray along +Z when there is no camera).
  engine::Ray screenRay(glm::vec2 screenPoint) const;
  /// Ground point under the ray, relative to the rig.
  glm::vec3 pickFromRig(const engine::Ray& r) const;
  void glide();
  void pointerPressed(glm::vec3 pointer, bool oneFinger);
  void pointerReleased();
  void wheel(glm::vec3 pointer);
  void pinch(const engine::Touch& t0, const engine::Touch& t1);
  /// Inertia and vPickOld follow the finger's ground point p.
  void trackPan(const glm::vec3& p);
};

}  // namespace village
