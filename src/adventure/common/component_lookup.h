// Reaching components of other adventure areas by their registered names, so that a step
// that needs one is skipped when it is absent, without including that area's headers.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace adventure {

/// The first component registered as `typeName` on the object; nullptr when there is none or
/// nobody registered that name (yet).
engine::Component* componentByName(const engine::GameObject& object, std::string_view typeName);
/// The first component registered as `typeName` on an active object of the scene.
engine::Component* firstInScene(const engine::Scene& scene, std::string_view typeName);
/// Adds `delta` to the component's int field `field`; false when it has no such field.
bool addToIntField(engine::Component& component, std::string_view field, int delta);
/// The object the scene's orbit camera ("OrbitGameObject") follows, or nullptr.
engine::GameObject* orbitCameraTarget(const engine::Scene& scene);
/// Shakes the scene's game camera by `magnitude` for `duration` seconds, when it has one that
/// can shake (the orbit camera: see controllers/shake_camera.h, which installs the shaker).
void shakeCamera(engine::Scene& scene, float magnitude, float duration = 1.0f);
/// How the game camera is shaken; the controllers area installs it at start-up.
using CameraShaker = void (*)(engine::Scene& scene, float magnitude, float duration);
void setCameraShaker(CameraShaker shaker);
/// Hands a game event ("endgame") to the scene's "GameManager", if any.
void sendGameEvent(const engine::Scene& scene, const std::string& event);
/// Hands a quest event ("zombie1killed") to the scene's "PlayerQuestManager", if any.
void sendQuestEvent(const engine::Scene& scene, const std::string& event);

}  // namespace adventure
