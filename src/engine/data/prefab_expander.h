// Expands prefab instances and their overrides into full object definitions, within the
// limits one load may reach (nesting, prefab chains, number of objects).
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class Assets;

/// Prefabs inside prefabs (a prefab instance in a prefab, and so on). Shipped data: 2.
inline constexpr int kMaxPrefabDepth = 8;
/// Levels of "children" below a root object, counted through prefabs. Shipped data: 6.
inline constexpr int kMaxObjectDepth = 32;
/// Objects one load may make: a scene file with all its prefabs, or one instantiation.
/// Shipped data: 5,337 (the village, with a hidden slot for every building one may own, its
/// tiered models, walls and HUD panels); the bound keeps ten times that in reach while a
/// hostile file still cannot make the loader run out of memory.
inline constexpr std::size_t kMaxObjects = 100000;

/// One load's expansion. Each definition of the result is made once: a prefab's tree is
/// copied once per instance and overrides change that copy in place, so the work is linear in
/// the objects made. Recursion follows object nesting, which kMaxObjectDepth bounds.
class PrefabExpander {
 public:
  explicit PrefabExpander(Assets& assets) : assets_(assets) {}

  /// The full definition of `def` (an object definition or {"prefab": NAME, "overrides":
  /// {...}}) read from `origin`, placed under the object at `parentPath` ("" for a root).
  /// Throws SceneDataError naming file and object; counts towards this load's kMaxObjects.
  nlohmann::json expand(const nlohmann::json& def, const std::string& origin,
                        const std::string& parentPath = "");

  /// Objects made so far by this expander.
  std::size_t objects() const { return objects_; }

 private:
  nlohmann::json expandDef(const nlohmann::json& def, const std::string& origin,
                           const std::string& parentPath, int depth, int prefabDepth);
  nlohmann::json expandInstance(const nlohmann::json& def, const std::string& origin,
                                const std::string& pathAsGiven, const std::string& parentPath,
                                int depth, int prefabDepth);
  void expandChildren(const nlohmann::json& list, nlohmann::json& into, const std::string& origin,
                      const std::string& path, int depth, int prefabDepth);
  void applyOverride(nlohmann::json& root, const std::string& key, const nlohmann::json& value,
                     const std::string& origin, const std::string& prefab, const std::string& path,
                     int depth, int prefabDepth);

  Assets& assets_;
  std::size_t objects_ = 0;
};

/// "FILE: object 'PATH'", the start of every loader message.
std::string describeObject(const std::string& origin, const std::string& objectPath);

}  // namespace engine
