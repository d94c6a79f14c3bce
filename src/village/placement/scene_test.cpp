// Selecting and dragging village buildings.
#include "village/placement/scene_test.h"

#include <string_view>

#include "engine/engine.h"
#include "state/save_keys.h"
#include "village/camera/mobile_rts_cam.h"
#include "village/placement/ray_pick.h"
#include "village/common/sound.h"

namespace village {

QUILL_COMPONENT(SceneTest);

namespace {

constexpr float kBodyScale = 4.0f;
constexpr float kSelectedBodyScale = 4.4f;
/// The start zoom, between the camera's closest (0) and farthest (1).
constexpr float kStartZoomRatio = 0.7f;

/// Terrain and units are picked like buildings but never grow when selected.
bool markedTag(const engine::GameObject& o) {
  for (std::string_view tag : {"Ground", "Knight", "Enemy", "predio"}) {
    if (o.compareTag(tag)) return true;
  }
  return false;
}

}  // namespace

void SceneTest::start() {
  prefs_ = &service<platform::PrefsStore>();
  blockdragKey_ = prefs_->key(state::SaveKeys::blockdrag);
  blockmoveKey_ = prefs_->key(state::SaveKeys::blockmove);
  // Both flags only mean something while this scene runs: a collection's 2 s lock or a
  // selection cut short by a quit or a scene change must not block the next visit.
  prefs_->setInt(blockdragKey_, 0);
  prefs_->setInt(blockmoveKey_, 0);
  if (MobileRTSCam* cam = MobileRTSCam::instance) {
    cam->Listner = this;
    cam->SetCameraZoomRatio(kStartZoomRatio);
  }
}

void SceneTest::update() {
  blockdrag = prefs_->getInt(blockdragKey_);
}

void SceneTest::onDestroy() {
  if (MobileRTSCam::instance && MobileRTSCam::instance->Listner == this) {
    MobileRTSCam::instance->Listner = nullptr;
  }
}

void SceneTest::SelectObject(engine::GameObject* tr) {
  if (blocked() || !prefs_) return;
  const engine::ObjectRef next(tr);
  if (!(next == trSelected) && trSelected) {
    if (!markedTag(*trSelected)) {
      trSelected->transform().setLocalScale(glm::vec3(kBodyScale));
      trSelected = engine::ObjectRef();
    }
    prefs_->setInt(blockmoveKey_, 0);
  }
  trSelected = next;
  if (tr) {
    if (!markedTag(*tr)) {
      tr->transform().setLocalScale(glm::vec3(kSelectedBodyScale));
      ObjectYStart = tr->transform().position().y;
    }
    prefs_->setInt(blockmoveKey_, 1);
    playSound(pick1);
  }
}

void SceneTest::OnTouchDown(const engine::Ray& ray) {
  if (blocked()) return;
  LongPressed = false;
  draggedTo_.reset();
  letGo_ = false;
  trPreClicked = firstHit(*this, ray);
}

void SceneTest::OnTouchUp(const engine::Ray&) {}

void SceneTest::OnTouch(const engine::Ray& ray) {
  if (blocked()) return;
  if (!trSelected) {
    engine::GameObject* hit = firstHit(*this, ray);
    if (hit && !LongPressed) SelectObject(hit);
    return;
  }
  if (!(trPreClicked == trSelected)) SelectObject(nullptr);
  if (engine::GameObject* hit = firstHit(*this, ray)) SelectObject(hit);
}

void SceneTest::OnLongPress(const engine::Ray& ray) {
  if (blocked()) return;
  LongPressed = true;
  if (trSelected) return;
  if (engine::GameObject* hit = firstHit(*this, ray)) SelectObject(hit);
}

void SceneTest::OnDragStart(const engine::Ray&) {
  if (blocked()) return;
  if (dragIsOnSelection()) setCameraDragsView(false);
}

void SceneTest::OnDrag(const engine::Ray& ray) {
  if (blocked() || !dragIsOnSelection()) return;
  const engine::GameObject& o = *trSelected;
  if (o.compareTag("Ground") || o.compareTag("Knight") || o.compareTag("Enemy")) return;
  engine::Transform& moved = trSelected->transform();
  const glm::vec3 at = moved.localPosition();
  // Dragged onto another building, it jumped away (checkposition) between two drag frames.
  // Carrying it on would put it straight back, where the contact never ends and it would
  // never jump again; so the finger lets go and the building keeps its new spot.
  if (draggedTo_ && at != *draggedTo_) letGo_ = true;
  if (letGo_) return;
  const Plane ground = MobileRTSCam::instance ? MobileRTSCam::instance->xzPlane : Plane{};
  const glm::vec3 hit = ground.hitPoint(ray);
  moved.setLocalPosition(glm::vec3(hit.x, ObjectYStart, hit.z));
  draggedTo_ = moved.localPosition();
}

void SceneTest::OnDragEnd(const engine::Ray&) {
  if (trSelected) {
    setCameraDragsView(true);
    if (trPreClicked == trSelected) {
      SelectObject(nullptr);
      prefs_->setInt(blockmoveKey_, 0);
      playSound(picked1);
    }
  }
  trPreClicked = engine::ObjectRef();
  draggedTo_.reset();
  letGo_ = false;
}

void SceneTest::OnMouseWheel(float) {}

void SceneTest::setCameraDragsView(bool on) {
  if (MobileRTSCam* cam = MobileRTSCam::instance) {
    cam->camPanningUse = on;
    cam->InertiaUse = on;
  }
}

}  // namespace village
