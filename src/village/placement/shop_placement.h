// ShopPlacement: a building just bought in the shop follows the pointer over the village,
// selected (its footprint green on free ground, red over another building, the build grid
// shown), until the player drops it on free ground; it stays and is saved where it was
// dropped. While it is placed the camera's gestures come here instead of to the selection,
// and a drag moves the building instead of the view.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"
#include "village/camera/mobile_rts_cam_listner.h"

namespace village {

class gerenciarbuilding;
class SceneTest;

class ShopPlacement : public engine::Component, public MobileRTSCamListner {
 public:
  /// The object holding the limits manager, which shows a bought building's slot.
  engine::ObjectRef limits;
  /// The building being placed, or none.
  engine::ObjectRef placing;
  /// This frame: the building being placed stands over another one (a drop is refused).
  bool blocked = false;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

  /// Starts placing `building` (a slot just shown).
  void begin(engine::GameObject& building);

  void OnTouchDown(const engine::Ray& ray) override;
  void OnTouchUp(const engine::Ray&) override {}
  void OnTouch(const engine::Ray& ray) override;
  void OnDragStart(const engine::Ray& ray) override;
  void OnDragEnd(const engine::Ray& ray) override;
  void OnDrag(const engine::Ray& ray) override;
  void OnLongPress(const engine::Ray& ray) override;
  void OnMouseWheel(float) override {}

  static void reflect(engine::Reflect<ShopPlacement>& r) {
    r.field("limits", &ShopPlacement::limits);
  }

 private:
  /// Puts the building on the ground point under the ray.
  void follow(const engine::Ray& ray);
  /// Puts the building on the ground point at the centre of the view.
  void followViewCentre();
  /// Drops the building where it stands when its ground is free.
  void tryDrop();
  void finish();
  void setCameraDragsView(bool on);
  bool overOtherBuilding() const;
  SceneTest* selection() const;

  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey buildingKey_, tutorialKey_;
  int seenBought_ = 0;
  MobileRTSCamListner* previous_ = nullptr;
  glm::vec2 lastPointer_{0.0f};
  /// Where the finger (or the view's centre) last put the building.
  std::optional<glm::vec3> heldAt_;
};

}  // namespace village
