// The village's selection: the camera's gesture listener. A tap selects a building (its body
// grows from scale 4 to 4.4 and "blockmove" becomes 1), a drag that starts on the selected
// building moves it over the ground instead of panning, and dropping it deselects it.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"
#include "village/camera/mobile_rts_cam_listner.h"

namespace village {

class SceneTest : public engine::Component, public MobileRTSCamListner {
 public:
  engine::ObjectRef trSelected;    ///< the selected object, or none
  engine::ObjectRef trPreClicked;  ///< what the finger was on when the touch began
  bool LongPressed = false;        ///< a long press happened during this touch
  float ObjectYStart = 0.0f;       ///< height kept while the selected building is dragged
  engine::ObjectRef pick1;         ///< sound: something was selected
  engine::ObjectRef picked1;       ///< sound: a dragged building was dropped
  int blockdrag = 0;               ///< copy of "blockdrag": 1 while a collection plays

  void start() override;
  void update() override;
  void onDestroy() override;

  void OnTouchDown(const engine::Ray& ray) override;
  void OnTouchUp(const engine::Ray& ray) override;
  void OnTouch(const engine::Ray& ray) override;
  void OnDragStart(const engine::Ray& ray) override;
  void OnDragEnd(const engine::Ray& ray) override;
  void OnDrag(const engine::Ray& ray) override;
  void OnLongPress(const engine::Ray& ray) override;
  void OnMouseWheel(float fValue) override;

  /// Moves the selection to `tr` (nullptr: nothing selected).
  void SelectObject(engine::GameObject* tr);

  static void reflect(engine::Reflect<SceneTest>& r) {
    r.field("trSelected", &SceneTest::trSelected)
        .field("trPreClicked", &SceneTest::trPreClicked)
        .field("LongPressed", &SceneTest::LongPressed)
        .field("ObjectYStart", &SceneTest::ObjectYStart)
        .field("pick1", &SceneTest::pick1)
        .field("picked1", &SceneTest::picked1)
        .field("blockdrag", &SceneTest::blockdrag);
  }

 private:
  bool blocked() const { return blockdrag != 0; }
  /// The drag began on the selected object.
  bool dragIsOnSelection() const { return trSelected && trPreClicked == trSelected; }
  void setCameraDragsView(bool on);
  /// Where this drag last put the selected building; cleared when a touch begins or ends.
  std::optional<glm::vec3> draggedTo_;
  /// Something else moved the building during this drag (it jumped off another building):
  /// the finger has let go of it, so the jump is not undone by the next drag frame.
  bool letGo_ = false;
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey blockdragKey_, blockmoveKey_;
};

}  // namespace village
