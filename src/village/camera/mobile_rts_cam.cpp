// The village camera rig: gestures, pan with inertia, zoom about the fingers, twist and tilt.
#include "village/camera/mobile_rts_cam.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/field_io.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "village/camera/pointer.h"
#include "village/camera/rig_euler.h"

namespace village {

// Turns touches, mouse and wheel into movement of a camera rig over the ground plane y = 0, and
// reports taps, drags, long presses and wheel values to a listener. Each update glides on leftover
// inertia, then handles the press or release, the wheel and last a two-finger pinch. A gesture
// stores anchors when it begins, and later frames work out the rig's position from them. Moves end
// in SetCameraPosition, which applies the border, and zooms in SetCameraZoom, which applies the
// limits.
QUILL_COMPONENT(MobileRTSCam);

MobileRTSCam* MobileRTSCam::instance = nullptr;

namespace {

/// The orthographic size the camera shows until the rig has settled for a second.
constexpr float kSettlingOrthographicSize = 27.0f;

template <class E>
using EnumNames = std::initializer_list<std::pair<const char*, E>>;

const EnumNames<BorderType> kBorderNames = {
    {"None", BorderType::None}, {"Rect", BorderType::Rect}, {"Circle", BorderType::Circle}};
const EnumNames<PinchType> kPinchNames = {{"None", PinchType::None},
                                          {"Zoom", PinchType::Zoom},
                                          {"Rotate", PinchType::Rotate},
                                          {"Up", PinchType::Up},
                                          {"Max", PinchType::Max}};

// Accepts a listed value's number or its exact, case-sensitive name. Anything else, including a
// number no entry has, reaches the throw and leaves out untouched.
template <class E>
void readEnum(const nlohmann::json& j, E& out, EnumNames<E> names, const char* what) {
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    for (const auto& [name, value] : names) {
      if (static_cast<int>(value) == v) {
        out = value;
        return;
      }
    }
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (const auto& [name, value] : names) {
      if (s == name) {
        out = value;
        return;
      }
    }
  }
  throw engine::FieldError(std::string("expected a ") + what + " name or number, got " + j.dump());
}

/// The name of a value; its number when it has none (a value only code can set).
template <class E>
void writeEnum(E v, nlohmann::json& out, EnumNames<E> names) {
  for (const auto& [name, value] : names) {
    if (value == v) {
      out = name;
      return;
    }
  }
  out = static_cast<int>(v);
}

/// Unsigned angle between two screen vectors in degrees (0 when either is zero).
float angleBetween(glm::vec2 a, glm::vec2 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0.0f;
  return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace

void readField(const nlohmann::json& j, BorderType& out, engine::LoadContext&) {
  readEnum(j, out, kBorderNames, "BorderType");
}

void readField(const nlohmann::json& j, PinchType& out, engine::LoadContext&) {
  readEnum(j, out, kPinchNames, "PinchType");
}

void writeField(const BorderType& v, nlohmann::json& out) {
  writeEnum(v, out, kBorderNames);
}

void writeField(const PinchType& v, nlohmann::json& out) {
  writeEnum(v, out, kPinchNames);
}

void MobileRTSCam::reflect(engine::Reflect<MobileRTSCam>& r) {
  r.field("trCamera", &MobileRTSCam::trCamera)
      .field("trCameraRoot", &MobileRTSCam::trCameraRoot)
      .field("camPanningUse", &MobileRTSCam::camPanningUse)
      .field("borderType", &MobileRTSCam::borderType)
      .field("BorderUse", &MobileRTSCam::BorderUse)
      .field("XMin", &MobileRTSCam::XMin)
      .field("XMax", &MobileRTSCam::XMax)
      .field("ZMin", &MobileRTSCam::ZMin)
      .field("ZMax", &MobileRTSCam::ZMax)
      .field("CircleBorderRadius", &MobileRTSCam::CircleBorderRadius)
      .field("zoomMax", &MobileRTSCam::zoomMax)
      .field("zoomMin", &MobileRTSCam::zoomMin)
      .field("zoomCurrent", &MobileRTSCam::zoomCurrent)
      .field("zoomSpeed", &MobileRTSCam::zoomSpeed)
      .field("bInTouch", &MobileRTSCam::bInTouch)
      .field("vCamRootPosOld", &MobileRTSCam::vCamRootPosOld)
      .field("mousePosStart", &MobileRTSCam::mousePosStart)
      .field("mousePosPrev", &MobileRTSCam::mousePosPrev)
      .field("Dragged", &MobileRTSCam::Dragged)
      .field("vPickStart", &MobileRTSCam::vPickStart)
      .field("vPickOld", &MobileRTSCam::vPickOld)
      .field("vCameraPanDir", &MobileRTSCam::vCameraPanDir)
      .field("InertiaUse", &MobileRTSCam::InertiaUse)
      .field("InertiaActive", &MobileRTSCam::InertiaActive)
      .field("InertiaSpeed", &MobileRTSCam::InertiaSpeed)
      .field("InertiaAge", &MobileRTSCam::InertiaAge)
      .field("InZoom", &MobileRTSCam::InZoom)
      .field("LongTabCheck", &MobileRTSCam::LongTabCheck)
      .field("LongTabPeriod", &MobileRTSCam::LongTabPeriod)
      .field("ClickAfter", &MobileRTSCam::ClickAfter)
      .field("fCamPanLimit", &MobileRTSCam::fCamPanLimit)
      .field("InPinch", &MobileRTSCam::InPinch)
      .field("pinchType", &MobileRTSCam::pinchType)
      .field("vPinchDirStart", &MobileRTSCam::vPinchDirStart)
      .field("fPinchDistanceStart", &MobileRTSCam::fPinchDistanceStart)
      .field("vPinchPickCenterStart", &MobileRTSCam::vPinchPickCenterStart)
      .field("vCamRootRotStart", &MobileRTSCam::vCamRootRotStart)
      .field("vCamRootRot", &MobileRTSCam::vCamRootRot)
      .field("ZoomStart", &MobileRTSCam::ZoomStart)
      .field("UseYRotation", &MobileRTSCam::UseYRotation)
      .field("UseXRotation", &MobileRTSCam::UseXRotation)
      .field("fDragCheckMin", &MobileRTSCam::fDragCheckMin)
      .field("fInertiaCheckMin", &MobileRTSCam::fInertiaCheckMin)
      .field("pode", &MobileRTSCam::pode)
      .method("SetCameraZoom", &MobileRTSCam::SetCameraZoom)
      .method("SetCameraZoomRatio", &MobileRTSCam::SetCameraZoomRatio);
}

// ---- lifecycle --------------------------------------------------------------------------

void MobileRTSCam::awake() {
  instance = this;
  trCameraRoot = &gameObject();
  trCamera = gameObject().findChild("Main Camera");
  camMain = trCamera ? trCamera->getComponent<engine::Camera>() : nullptr;
  xzPlane = Plane{{0.0f, 1.0f, 0.0f}, 0.0f};
  // Matches what SetCameraZoom writes for a perspective camera: a local z of -40 gives zoomCurrent
  // 40.
  if (trCamera) zoomCurrent = -trCamera->transform().localPosition().z;
  pode = 0;
}

void MobileRTSCam::start() {
  startRoutine(1.0, [this] { pode = 1; });
}

void MobileRTSCam::onDestroy() {
  // A rig that woke later may have taken over instance; destroying the older one must not clear
  // it.
  if (instance == this) instance = nullptr;
}

engine::Transform* MobileRTSCam::root() const {
  return trCameraRoot ? &trCameraRoot->transform() : nullptr;
}

glm::vec3 MobileRTSCam::rigPosition() const {
  const engine::Transform* r = root();
  return r ? r->position() : glm::vec3(0.0f);
}

engine::Ray MobileRTSCam::screenRay(glm::vec2 screenPoint) const {
  // The camera component may have been destroyed with its object.
  if (!trCamera || !camMain) return engine::Ray{};
  return camMain->screenPointToRay(screenPoint);
}

// Gives the ground point under the ray as an offset from the rig. The camera moves with the rig,
// so sliding the rig leaves the offset of a screen point unchanged; the pan arithmetic depends on
// that.
glm::vec3 MobileRTSCam::pickFromRig(const engine::Ray& r) const {
  return xzPlane.hitPoint(r) - rigPosition();
}

// ---- the frame --------------------------------------------------------------------------

void MobileRTSCam::update() {
  const engine::Input& in = engine().input();
  const engine::Time& time = engine().time();
  const PointerState pointer = readPointer(in);
  const std::vector<const engine::Touch*>& fingers = pointer.fingers;

  // Comes before the gestures, so a zoom made while pode is 0 loses its orthographic size here on
  // the next frame, though zoomCurrent keeps it.
  if (pode == 0 && trCamera && camMain) camMain->orthographicSize = kSettlingOrthographicSize;

  glide();

  if (fCamPanLimit > 0.0f) fCamPanLimit -= time.deltaTime;

  // Clearing bInTouch makes a finger that stays down begin a new press with new anchors, so the
  // rig does not jump. Lifting both fingers at once reports neither OnTouchUp nor a tap.
  if (fingers.size() <= 1 && InPinch) {
    InPinch = false;
    bInTouch = false;
    fCamPanLimit = 0.1f;
    pinchType = PinchType::None;
    camPanningUse = true;
  }

  const glm::vec3 at(pointer.position, 0.0f);
  ray = screenRay(pointer.position);

  if (pointer.pressed) {
    // A press on the HUD belongs to the HUD: no gesture, wheel or pinch this frame.
    if (in.pointerOverUi) return;
    pointerPressed(at, fingers.size() <= 1);
  } else if (bInTouch) {
    pointerReleased();
  }

  wheel(at);
  if (fingers.size() == 2) pinch(*fingers[0], *fingers[1]);
}

// InertiaSpeed is ground movement per step, subtracted because the rig moves against the finger.
// InertiaAge doubles as the blend factor: at age 0 the speed is kept, at 0.1 a tenth is lost in
// that frame, so the glide fades faster as it ages.
void MobileRTSCam::glide() {
  if (!InertiaUse || !InertiaActive) return;
  if (glm::length(InertiaSpeed) > fInertiaCheckMin) {
    SetCameraPosition(rigPosition() - InertiaSpeed);
    InertiaSpeed = glm::mix(InertiaSpeed, glm::vec3(0.0f), glm::clamp(InertiaAge, 0.0f, 1.0f));
    InertiaAge += engine().time().smoothDeltaTime;
  } else {
    InertiaActive = false;
  }
}

void MobileRTSCam::pointerPressed(glm::vec3 pointer, bool oneFinger) {
  const glm::vec3 p = pickFromRig(ray);

  if (!bInTouch) {
    ClickAfter = 0.0f;
    Dragged = false;
    mousePosStart = mousePosPrev = pointer;
    bInTouch = true;
    LongTabCheck = true;
    if (Listner) Listner->OnTouchDown(ray);
    vPickStart = vPickOld = p;
    vCamRootPosOld = rigPosition();
    if (InertiaUse) {
      InertiaAge = 0.0f;
      InertiaActive = false;
      InertiaSpeed = glm::vec3(0.0f);
    }
    return;
  }

  if (!oneFinger) return;

  if (glm::distance(pointer, mousePosStart) > fDragCheckMin) {
    if (!Dragged) {
      Dragged = true;
      if (Listner) Listner->OnDragStart(ray);
    }
    // Smaller steps since the last frame are skipped, not lost: the pan is measured from the start
    // of the gesture, so the next larger step catches up.
    if (glm::distance(pointer, mousePosPrev) > fDragCheckMin) {
      if (Listner) Listner->OnDrag(ray);
      // The listener may have taken the drag for itself (a building follows the finger).
      if (camPanningUse) {
        trackPan(p);
        vCameraPanDir = p - vPickStart;
        // Keeps the grabbed ground point under the finger. A rig at x = 10 with pick offset 2
        // grabs ground x = 12; when the offset becomes 5, the rig goes to 10 - (5 - 2) = 7, and 7
        // + 5 is 12 again.
        SetCameraPosition(vCamRootPosOld - vCameraPanDir);
      }
    }
  } else if (Dragged) {
    if (Listner) Listner->OnDrag(ray);
    if (camPanningUse) trackPan(p);
  } else {
    ClickAfter += engine().time().deltaTime;
    // LongTabCheck limits the report to one per press. ClickAfter stops growing once Dragged is
    // set, so an earlier drag rules a long press out.
    if (LongTabCheck && ClickAfter > LongTabPeriod) {
      LongTabCheck = false;
      if (Listner) Listner->OnLongPress(ray);
    }
  }
  mousePosPrev = pointer;
}

// Smooths the pan step, weighting the newest at 0.7: from rest, steady steps of 1 give 0.7, 0.91,
// 0.973. vPickOld must change last, since the step is measured from it.
void MobileRTSCam::trackPan(const glm::vec3& p) {
  if (InertiaUse) InertiaSpeed = 0.3f * InertiaSpeed + 0.7f * (p - vPickOld);
  vPickOld = p;
}

void MobileRTSCam::pointerReleased() {
  bInTouch = false;
  if (Listner) Listner->OnTouchUp(ray);
  if (Dragged) {
    if (InertiaUse && glm::length(InertiaSpeed) > fInertiaCheckMin) InertiaActive = true;
    if (Listner) Listner->OnDragEnd(ray);
  } else {
    // A long press does not set Dragged, so its release arrives here as a tap too.
    if (Listner) Listner->OnTouch(ray);
  }
}

void MobileRTSCam::wheel(glm::vec3 pointer) {
  const float value = engine().input().getAxis("Mouse ScrollWheel");
  if (Listner) Listner->OnMouseWheel(value);
  if (value == 0.0f) {
    InZoom = false;
    return;
  }
  // Consecutive scrolling frames share one anchor, taken before the zoom changes; a frame without
  // scroll ends the run.
  if (!InZoom) {
    mousePosStart = pointer;
    vPickStart = pickFromRig(ray);
    vCamRootPosOld = rigPosition();
    InZoom = true;
  }
  SetCameraZoom(zoomCurrent - value * zoomSpeed);
  // Must follow SetCameraZoom: the new ray has to see the changed zoom to find how far the ground
  // slipped under the pointer.
  UpjustPickPos(pointer, vPickStart);
}

void MobileRTSCam::pinch(const engine::Touch& t0, const engine::Touch& t1) {
  const glm::vec2 d = t1.position - t0.position;
  const float dist = glm::length(d);
  const glm::vec2 dir = dist > 0.0f ? d / dist : glm::vec2(0.0f);
  const glm::vec2 mid = t0.position + d * 0.5f;
  ray = screenRay(mid);
  const glm::vec3 p = pickFromRig(ray);
  engine::Transform* rig = root();

  if (!InPinch) {
    vTouchPosStart[0] = t0.position;
    vTouchPosStart[1] = t1.position;
    ZoomStart = zoomCurrent;
    vCamRootRotStart = vCamRootRot = rig ? rigEulerAngles(rig->localRotation()) : glm::vec3(0.0f);
    vCamRootPosOld = rigPosition();
    vPinchPickCenterStart = p;
    fPinchDistanceStart = dist;
    vPinchDirStart = glm::vec3(dir, 0.0f);
    InPinch = true;
    camPanningUse = false;
    return;
  }

  const glm::vec2 m0 = t0.position - vTouchPosStart[0];
  const glm::vec2 m1 = t1.position - vTouchPosStart[1];
  // Judged from the movement since the pinch began; until both fingers pass one pixel the last
  // type stays. Both moving (0, 20) gives a = 0, b = 0: Up. Moves (0, -20) and (0, 20) give a = 0
  // but b = 180: Zoom. Moves (0, 20) and (20, 0) give 90 and 90: Rotate.
  if (glm::length(m0) > 1.0f && glm::length(m1) > 1.0f) {
    const float a = angleBetween(m1, glm::vec2(0.0f, 1.0f));
    const float b = angleBetween(m0, m1);
    if ((a > 150.0f || a < 30.0f) && b < 50.0f) {
      pinchType = PinchType::Up;
    } else if (b < 30.0f || b > 150.0f) {
      pinchType = PinchType::Zoom;
    } else {
      pinchType = PinchType::Rotate;
    }
  }

  if (pinchType != PinchType::Up) {
    // Spreading lowers the zoom value: with zoomSpeed 10, fingers 40 pixels further apart change
    // ZoomStart by 40 * 10 * -0.05 = -20, before clamping.
    SetCameraZoom(ZoomStart + (dist - fPinchDistanceStart) * zoomSpeed * -0.05f);
    if (UseYRotation) {
      const glm::vec2 s(vPinchDirStart);
      // Cross and dot products give the signed angle from the starting direction: (1, 0) turned to
      // (0, 1) is atan2(1, 0), which the next line converts to 90 degrees.
      const float turn = std::atan2(s.x * dir.y - s.y * dir.x, s.x * dir.x + s.y * dir.y);
      vCamRootRot.y = vCamRootRotStart.y + turn * 57.29578f;
      if (rig) rig->setLocalRotation(rigRotation(vCamRootRot));
      engine::log("change rotation 2");
    }
  } else if (UseXRotation) {
    // Unlike the turn, tilt adds up frame by frame from the first finger: 5 pixels up in a 0.02 s
    // frame lowers it by 5 * 0.02 * 10 = 1 degree.
    vCamRootRot.x = glm::clamp(
        vCamRootRot.x - t0.deltaPosition.y * engine().time().deltaTime * 10.0f, 10.0f, 90.0f);
    if (rig) rig->setLocalRotation(rigRotation(vCamRootRot));
    engine::log("change rotation 1");
  }

  // Comes after zoom and turn, so the ground point first picked between the fingers returns to
  // their current midpoint. A tilt is not pinned this way.
  if (pinchType == PinchType::Zoom || pinchType == PinchType::Rotate) {
    UpjustPickPos(glm::vec3(mid, 0.0f), vPinchPickCenterStart);
  }
}

// ---- operations -------------------------------------------------------------------------

void MobileRTSCam::SetCameraPosition(glm::vec3 vPos) {
  // Rect needs each minimum to be no greater than its maximum, or clamp is undefined. Circle pulls
  // x and z back towards the world origin: with radius 10, (12, 16) has length 20 and becomes (6,
  // 8).
  switch (borderType) {
    case BorderType::Rect:
      vPos.x = glm::clamp(vPos.x, XMin, XMax);
      vPos.z = glm::clamp(vPos.z, ZMin, ZMax);
      break;
    case BorderType::Circle: {
      const glm::vec3 flat(vPos.x, 0.0f, vPos.z);
      const float len = glm::length(flat);
      if (len > CircleBorderRadius) vPos = flat * (CircleBorderRadius / len);
      break;
    }
    case BorderType::None:
      break;
  }
  if (engine::Transform* r = root()) r->setPosition(vPos);
}

void MobileRTSCam::SetCameraZoom(float value) {
  zoomCurrent = glm::clamp(value, zoomMin, zoomMax);
  if (!trCamera || !camMain) return;
  if (camMain->orthographic) {
    camMain->orthographicSize = zoomCurrent;
  } else {
    trCamera->transform().setLocalPosition(glm::vec3(0.0f, 0.0f, -zoomCurrent));
  }
}

// With limits 10 and 50, a ratio of 0.25 gives 20. Ratios outside 0 to 1 end at the limits,
// because SetCameraZoom clamps.
void MobileRTSCam::SetCameraZoomRatio(float fRatio) {
  SetCameraZoom(zoomMin + (zoomMax - zoomMin) * fRatio);
}

// Moves the rig so that the ground point picked when the gesture began lies under vTouch again.
// The pick and vCamRootPosOld must come from the same moment; at a border the point slips, because
// the position is clamped.
void MobileRTSCam::UpjustPickPos(glm::vec3 vTouch, glm::vec3 vPickStartOfGesture) {
  const engine::Ray r = screenRay(glm::vec2(vTouch));
  vCameraPanDir = pickFromRig(r) - vPickStartOfGesture;
  SetCameraPosition(vCamRootPosOld - vCameraPanDir);
}

}  // namespace village
