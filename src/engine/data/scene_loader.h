// Builds objects from scene and prefab data and checks it: unknown component types, unknown
// fields, wrong value types, dangling references and data beyond the loader's limits (nesting,
// prefab chains, objects per load) are errors naming file, object and field.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Assets;
class GameObject;
class Scene;

/// Bad scene or prefab data. what() reads "FILE: object 'PATH': field 'F': problem".
struct SceneDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SceneLoader {
 public:
  SceneLoader(Scene& scene, Assets& assets) : scene_(scene), assets_(assets) {}

  /// Adds the objects of a scene document ({"objects": [...]}) to the scene and runs awake()
  /// on all their components. On error nothing is added and SceneDataError is thrown.
  /// With runAwake=false nothing is woken (a trial build that only checks the data).
  std::vector<GameObject*> loadDocument(const nlohmann::json& doc, const std::string& origin,
                                        bool runAwake = true);
  /// Adds one object (a prefab document or an object definition) under `parent`.
  GameObject* instantiate(const nlohmann::json& objectDef, const std::string& origin,
                          GameObject* parent, const glm::vec3* position, const glm::quat* rotation);

  /// Expands {"prefab": NAME, "overrides": {...}} into a full object definition, within the
  /// limits of one load (see prefab_expander.h).
  nlohmann::json expandPrefab(const nlohmann::json& def, const std::string& origin);

 private:
  Scene& scene_;
  Assets& assets_;
};

/// Loads and checks every scene and prefab under the asset folder without keeping them;
/// returns the error messages (empty when everything is valid).
std::vector<std::string> validateAllAssets(Assets& assets);

}  // namespace engine
