// Placing a building bought in the shop.
#include "village/placement/shop_placement.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "state/reset.h"
#include "state/save_keys.h"
#include "village/camera/mobile_rts_cam.h"
#include "village/catalogue/gerenciarbuilding.h"
#include "village/common/ground_rect.h"
#include "village/common/sound.h"
#include "village/placement/saveposition.h"
#include "village/placement/scene_test.h"

namespace village {

QUILL_COMPONENT(ShopPlacement);

void ShopPlacement::start() {
  prefs_ = &service<platform::PrefsStore>();
  buildingKey_ = prefs_->key(state::SaveKeys::building);
  tutorialKey_ = prefs_->key(state::SaveKeys::tutorial1);
  if (const engine::GameObject* l = limits.get()) {
    if (const auto* m = l->getComponent<gerenciarbuilding>()) seenBought_ = m->boughtShown();
  }
}

SceneTest* ShopPlacement::selection() const {
  return gameObject().getComponent<SceneTest>();
}

void ShopPlacement::update() {
  const engine::GameObject* l = limits.get();
  const auto* manager = l ? l->getComponent<gerenciarbuilding>() : nullptr;
  if (!manager || manager->boughtShown() == seenBought_) return;
  seenBought_ = manager->boughtShown();
  // The guided tutorial sells its first buildings onto the spots it shows the player.
  if (prefs_->getInt(tutorialKey_) != state::reset::kTutorialFinished) return;
  if (engine::GameObject* bought = manager->lastBought().get()) begin(*bought);
}

void ShopPlacement::begin(engine::GameObject& building) {
  if (placing) finish();  // a second purchase while one is placed: the first stays put
  MobileRTSCam* cam = MobileRTSCam::instance;
  if (!cam) return;
  placing = engine::ObjectRef(&building);
  if (const auto* save = building.getComponent<saveposition>()) {
    prefs_->setInt(buildingKey_, save->tipo);  // the HUD's title bar names it
  }
  if (SceneTest* s = selection()) s->SelectObject(&building);
  previous_ = cam->Listner;
  cam->Listner = this;
  setCameraDragsView(false);
  lastPointer_ = engine().input().mousePosition;
  followViewCentre();
}

void ShopPlacement::lateUpdate() {
  if (!placing) return;
  // The building stays where the finger put it: over another building the selected one
  // jumps away (checkposition), which would tear it from the finger.
  if (heldAt_) {
    engine::Transform& t = placing->transform();
    if (t.localPosition() != *heldAt_) t.setLocalPosition(*heldAt_);
  }
  // In the window the building follows the pointer as it moves; a press goes through the
  // camera's gestures instead.
  const engine::Input& in = engine().input();
  const glm::vec2 at = in.mousePosition;
  if (MobileRTSCam* cam = MobileRTSCam::instance;
      cam && at != lastPointer_ && !in.pointerOverUi && !in.getMouseButton(0)) {
    follow(cam->ray);
  }
  lastPointer_ = at;
  blocked = overOtherBuilding();
  // Its panel waits until it stands somewhere. The panel switch shows the selected
  // building's panel in its update; this runs after it, before the frame is drawn.
  if (engine::GameObject* p = placing->findChild("Arrow/Panel")) p->setActive(false);
}

void ShopPlacement::onDestroy() {
  MobileRTSCam* cam = MobileRTSCam::instance;
  if (cam && cam->Listner == this) cam->Listner = previous_;
}

void ShopPlacement::OnTouchDown(const engine::Ray& ray) {
  follow(ray);
}
void ShopPlacement::OnDragStart(const engine::Ray& ray) {
  follow(ray);
}
void ShopPlacement::OnDrag(const engine::Ray& ray) {
  follow(ray);
}
void ShopPlacement::OnLongPress(const engine::Ray& ray) {
  follow(ray);
}

void ShopPlacement::OnTouch(const engine::Ray& ray) {
  follow(ray);
  tryDrop();
}

void ShopPlacement::OnDragEnd(const engine::Ray& ray) {
  follow(ray);
  tryDrop();
}

void ShopPlacement::follow(const engine::Ray& ray) {
  engine::GameObject* b = placing.get();
  MobileRTSCam* cam = MobileRTSCam::instance;
  if (!b || !cam) return;
  const glm::vec3 hit = cam->xzPlane.hitPoint(ray);
  engine::Transform& t = b->transform();
  t.setLocalPosition(glm::vec3(hit.x, t.localPosition().y, hit.z));
  heldAt_ = t.localPosition();
}

void ShopPlacement::followViewCentre() {
  engine::GameObject* b = placing.get();
  MobileRTSCam* cam = MobileRTSCam::instance;
  if (!b || !cam) return;
  // The camera looks at its rig's point on the ground.
  const glm::vec3 centre = cam->gameObject().transform().position();
  engine::Transform& t = b->transform();
  t.setLocalPosition(glm::vec3(centre.x, t.localPosition().y, centre.z));
  heldAt_ = t.localPosition();
}

bool ShopPlacement::overOtherBuilding() const {
  const engine::GameObject* b = placing.get();
  const engine::GameObject* area = b ? b->findChild("Footprint") : nullptr;
  return area && overlapsAnotherBuilding(*area, scene());
}

void ShopPlacement::tryDrop() {
  if (!placing) return;
  blocked = overOtherBuilding();
  if (blocked) return;  // the red footprint says why
  if (auto* save = placing->getComponent<saveposition>()) save->storePosition();
  finish();
}

void ShopPlacement::finish() {
  if (SceneTest* s = selection()) {
    s->SelectObject(nullptr);
    playSound(s->picked1);
  }
  placing = engine::ObjectRef();
  heldAt_.reset();
  blocked = false;
  if (MobileRTSCam* cam = MobileRTSCam::instance; cam && cam->Listner == this) {
    cam->Listner = previous_;
  }
  previous_ = nullptr;
  setCameraDragsView(true);
}

void ShopPlacement::setCameraDragsView(bool on) {
  if (MobileRTSCam* cam = MobileRTSCam::instance) {
    cam->camPanningUse = on;
    cam->InertiaUse = on;
  }
}

}  // namespace village
