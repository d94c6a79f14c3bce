// Retained UI behaviour: rectangle layout and buttons that run their bound calls.
#include "engine/ui.h"

#include "engine/data/registry.h"
#include "engine/log.h"

namespace engine {

UiRect::ScreenRect UiRect::screenRect(float screenWidth, float screenHeight) const {
  ScreenRect parentRect{0, 0, screenWidth, screenHeight};
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (auto* pr = p->getComponent<UiRect>()) {
      parentRect = pr->screenRect(screenWidth, screenHeight);
      break;
    }
  }
  float ax = parentRect.x + anchor.x * parentRect.w + position.x;
  float ay = parentRect.y + anchor.y * parentRect.h + position.y;
  return {ax - pivot.x * size.x, ay - pivot.y * size.y, size.x, size.y};
}

bool invokeBoundCall(const BoundCall& call) {
  GameObject* target = call.target.get();
  if (!target) {
    log("button call " + call.component + "." + call.method + ": its target object is gone");
    return false;
  }
  Component* c =
      findCallTarget(*target, call.component, call.method, CallSearch::ObjectAndChildren);
  if (!c) {
    log("button call: '" + target->path() + "' has no " + call.component + " component");
    return false;
  }
  try {
    invokeMethod(*c, call.method, call.argument);
  } catch (const CallError& e) {
    log(std::string("button call: ") + e.what());
    return false;
  }
  return true;
}

bool UiButton::press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Copy: a call may hide or rebuild the panel this button lives on.
  std::vector<BoundCall> calls = onClick;
  ObjectRef self = gameObject().ref();
  for (const BoundCall& call : calls) {
    invokeBoundCall(call);
    if (!self) break;
  }
  return true;
}

void UiDropdown::select(int index) {
  if (index < 0 || index >= static_cast<int>(options.size())) return;
  value = index;
  for (BoundCall call : onValueChanged) {
    // The chosen entry replaces whatever argument the data gave (the loader asks for one
    // wherever the operation takes one, so drop-down calls carry a placeholder).
    call.argument = std::to_string(index);
    invokeBoundCall(call);
  }
}

}  // namespace engine
