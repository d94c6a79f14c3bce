// Reaching other adventure areas' components by registered name.
#include "adventure/common/component_lookup.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/data/registry.h"
#include "engine/object_calls.h"
#include "engine/scene.h"

namespace adventure {

namespace {

// A context for reading a plain value back into a field (no references to defer).
class NoReferences : public engine::LoadContext {
 public:
  // Drops the request, which is fine for the plain integers addToIntField reads.
  void defer(std::string, std::string, std::function<bool(engine::GameObject&)>) override {}
};

}  // namespace

// An unregistered name gives null, so callers can ask for component kinds that a program may not
// contain.
engine::Component* componentByName(const engine::GameObject& object, std::string_view typeName) {
  if (!engine::ComponentRegistry::global().find(typeName)) return nullptr;
  return object.getComponent(typeName);
}

engine::Component* firstInScene(const engine::Scene& scene, std::string_view typeName) {
  const engine::ComponentType* type = engine::ComponentRegistry::global().find(typeName);
  if (!type) return nullptr;
  return scene.findFirstOfType(type->type);
}

// Goes through the field's JSON form, so the caller needs no knowledge of the concrete class: a
// field of 3 with delta 2 is read back as 5. Returns false and changes nothing when the field is
// unknown or not an integer.
bool addToIntField(engine::Component& component, std::string_view field, int delta) {
  const engine::ComponentType* type = component.type();
  const engine::FieldInfo* f = type ? type->field(field) : nullptr;
  if (!f || !f->writeInto) return false;
  nlohmann::json value = f->write(component);
  if (!value.is_number_integer()) return false;
  NoReferences ctx;
  f->read(component, value.get<int>() + delta, ctx);
  return true;
}

engine::GameObject* orbitCameraTarget(const engine::Scene& scene) {
  engine::Component* camera = firstInScene(scene, "OrbitGameObject");
  const engine::FieldInfo* f = camera ? camera->type()->field("Target") : nullptr;
  if (!f || !f->writeInto) return nullptr;
  // The field writes its reference the way scene data names objects.
  nlohmann::json ref = f->write(*camera);
  if (!ref.is_string()) return nullptr;
  std::string path = ref.get<std::string>();
  // A leading '@' marks a reference and is not part of the path: "@Town/Hero" is looked up as
  // "Town/Hero".
  if (!path.empty() && path[0] == '@') path.erase(0, 1);
  return path.empty() ? nullptr : scene.findByPath(path);
}

namespace {
// A function-local static is set up on first use, so a shaker can be installed even during static
// initialisation.
CameraShaker& cameraShaker() {
  static CameraShaker shaker = nullptr;
  return shaker;
}
}  // namespace

void setCameraShaker(CameraShaker shaker) {
  cameraShaker() = shaker;
}

// Does nothing until a shaker is installed, so callers need no check.
void shakeCamera(engine::Scene& scene, float magnitude, float duration) {
  if (CameraShaker shaker = cameraShaker()) shaker(scene, magnitude, duration);
}

// Reaches only the first GameManager found; without one the event is dropped.
void sendGameEvent(const engine::Scene& scene, const std::string& event) {
  if (engine::Component* gm = firstInScene(scene, "GameManager")) {
    engine::callIfPresent(engine::ObjectRef(&gm->gameObject()), "GameManager", "GameEvent", event);
  }
}

// Works like sendGameEvent, but calls ReadEventMessage on the first PlayerQuestManager.
void sendQuestEvent(const engine::Scene& scene, const std::string& event) {
  if (engine::Component* q = firstInScene(scene, "PlayerQuestManager")) {
    engine::callIfPresent(engine::ObjectRef(&q->gameObject()), "PlayerQuestManager",
                          "ReadEventMessage", event);
  }
}

}  // namespace adventure
