// Prefab expansion: instances become full definitions with their overrides applied, each
// object made once, with the nesting, prefab-chain and object-count limits of one load.
#include "engine/data/prefab_expander.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/assets.h"
#include "engine/data/json_text.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"

namespace engine {

using nlohmann::json;

namespace {

// Keys that an override without a dot may set on an object. applyOverride also accepts the object
// keys of registered component types. "prefab" and "overrides" are not in the set, because
// expansion has already consumed them when an override is applied.
const std::set<std::string>& objectKeys() {
  static const std::set<std::string> keys = {"name",     "tag",        "layer", "active",
                                             "position", "rotation",   "scale", "components",
                                             "children", "dontDestroy"};
  return keys;
}

bool isString(const json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_string();
}

/// The name an object of this definition will have, for messages about it.
std::string label(const json& def) {
  // The order decides which name a message shows: {"prefab": "hut", "overrides": {"name": "Hut
  // A"}} yields "Hut A", and without the overrides it yields "hut".
  if (isString(def, "name")) return def["name"].get<std::string>();
  if (def.is_object() && def.contains("overrides") && isString(def["overrides"], "name")) {
    return def["overrides"]["name"].get<std::string>();
  }
  if (isString(def, "prefab")) return def["prefab"].get<std::string>();
  return "GameObject";
}

// Returns a pointer into `def` itself, so applyOverride can change the tree in place; it stays
// valid while that children array is neither resized nor replaced. With duplicate names the first
// child wins, and entries without a string "name" are passed over.
json* findChildDef(json& def, const std::string& name) {
  if (!def.contains("children") || !def["children"].is_array()) return nullptr;
  for (auto& c : def["children"]) {
    if (isString(c, "name") && c["name"].get<std::string>() == name) return &c;
  }
  return nullptr;
}

}  // namespace

std::string describeObject(const std::string& origin, const std::string& objectPath) {
  return origin + ": object '" + objectPath + "'";
}

// Starts both depth counters at zero, but objects_ carries on from earlier calls, so calls on one
// expander share a single object budget.
json PrefabExpander::expand(const json& def, const std::string& origin,
                            const std::string& parentPath) {
  try {
    return expandDef(def, origin, parentPath, 0, 0);
  } catch (const json::exception& e) {
    // Every value is type-checked before use; this is the net under that, in words.
    throw SceneDataError(origin + ": " + readableJsonError(e));
  }
}

json PrefabExpander::expandDef(const json& def, const std::string& origin,
                               const std::string& parentPath, int depth, int prefabDepth) {
  // A definition that is not an object has no name to report, so the message names its parent, or
  // just the file for a root.
  if (!def.is_object()) {
    throw SceneDataError(origin + ": " +
                         (parentPath.empty() ? "" : "object '" + parentPath + "': ") +
                         "an object definition must be a JSON object");
  }
  const std::string path = parentPath + "/" + label(def);
  // A root has depth 0, so an object at depth 32 still passes and one at depth 33 is refused.
  if (depth > kMaxObjectDepth) {
    throw SceneDataError(
        describeObject(origin, path) +
        fmt::format(": objects nest more than {} levels deep (children of children)",
                    kMaxObjectDepth));
  }
  // Leaves before the counter below: the prefab's root comes back through expandDef and is counted
  // there, so an instance and its root count as one object.
  if (def.contains("prefab")) {
    return expandInstance(def, origin, path, parentPath, depth, prefabDepth);
  }
  if (def.contains("overrides")) {
    throw SceneDataError(describeObject(origin, path) +
                         ": \"overrides\" only goes with \"prefab\"");
  }
  if (++objects_ > kMaxObjects) {
    throw SceneDataError(describeObject(origin, path) +
                         fmt::format(": more than {} objects in one load (counting the objects "
                                     "of its prefabs)",
                                     kMaxObjects));
  }
  json out = json::object();
  // "children" is held back because its entries may be instances themselves; copying them here
  // would duplicate subtrees that the expanded list replaces anyway.
  for (auto it = def.begin(); it != def.end(); ++it) {
    if (it.key() != "children") out[it.key()] = it.value();
  }
  if (def.contains("children")) {
    const json& list = def["children"];
    if (!list.is_array())
      throw SceneDataError(describeObject(origin, path) + ": \"children\" must be a list");
    json& into = out["children"] = json::array();
    expandChildren(list, into, origin, path, depth, prefabDepth);
  }
  return out;
}

// Appends to `into`, so expandInstance can add children after those of the prefab. Depth grows by
// one per list, while prefabDepth stays, since a plain child adds no link to the prefab chain.
void PrefabExpander::expandChildren(const json& list, json& into, const std::string& origin,
                                    const std::string& path, int depth, int prefabDepth) {
  for (const json& child : list)
    into.push_back(expandDef(child, origin, path, depth + 1, prefabDepth));
}

// Works in layers: the prefab is fully expanded, keys beside "prefab" are merged in, then the
// overrides are applied. Later layers win, and an override can reach objects that came from nested
// prefabs or from the instance's own "children".
json PrefabExpander::expandInstance(const json& def, const std::string& origin,
                                    const std::string& pathAsGiven, const std::string& parentPath,
                                    int depth, int prefabDepth) {
  if (!def["prefab"].is_string())
    throw SceneDataError(describeObject(origin, pathAsGiven) +
                         ": \"prefab\" must be a prefab name");
  const std::string name = def["prefab"].get<std::string>();
  // An instance written directly in the loaded definition arrives with prefabDepth 0, so a chain
  // of eight prefabs passes and the ninth is refused. This ends the recursion of a prefab that
  // contains itself.
  if (prefabDepth >= kMaxPrefabDepth) {
    throw SceneDataError(describeObject(origin, pathAsGiven) +
                         fmt::format(": prefab '{}': prefabs nest more than {} levels deep (a "
                                     "prefab that uses itself?)",
                                     name, kMaxPrefabDepth));
  }
  // Holding the shared pointer keeps the definition alive while the recursion below reads from it.
  std::shared_ptr<const json> base;
  try {
    base = assets_.prefab(name);
  } catch (const AssetError& e) {
    throw SceneDataError(describeObject(origin, pathAsGiven) + ": prefab '" + name +
                         "': " + e.what());
  }
  // The prefab's root takes the instance's place, so depth stays the same and only the prefab
  // chain grows. The prefab's own path becomes the origin, so errors inside it name that file.
  json out =
      expandDef(*base, assets_.prefabPath(name).string(), parentPath, depth, prefabDepth + 1);
  // Messages below name the object as it is built: the prefab's own name unless the
  // instance renames it.
  std::string path = pathAsGiven;
  // Equal labels mean the instance brought no different name: {"prefab": "hut"} whose root is
  // named "Hut" changes from "/hut" to "/Hut" in messages.
  if (label(def) == name && isString(out, "name")) {
    path = parentPath + "/" + out["name"].get<std::string>();
  }
  for (auto it = def.begin(); it != def.end(); ++it) {
    const std::string& k = it.key();
    const json& v = it.value();
    if (k == "prefab" || k == "overrides") continue;
    if (k == "children" || k == "components") {
      if (!v.is_array())
        throw SceneDataError(describeObject(origin, path) + ": prefab '" + name + "': \"" + k +
                             "\" must be a list");
      // operator[] inserts null for a key the prefab lacks, which the next line turns into an
      // empty list to append to.
      json& list = out[k];
      if (list.is_null()) list = json::array();
      if (!list.is_array())
        throw SceneDataError(describeObject(origin, path) + ": prefab '" + name + "': its \"" + k +
                             "\" is not a list");
      if (k == "children") {
        // These children were written beside the instance, so they keep its origin and
        // prefabDepth, not the prefab's.
        expandChildren(v, list, origin, path, depth, prefabDepth);
      } else {
        for (const json& extra : v) list.push_back(extra);
      }
      continue;
    }
    out[k] = v;  // a plain key beside "prefab" overrides the root's key
  }
  if (def.contains("overrides")) {
    const json& ov = def["overrides"];
    if (!ov.is_object())
      throw SceneDataError(describeObject(origin, path) + ": prefab '" + name +
                           "': \"overrides\" must be an object");
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      applyOverride(out, it.key(), it.value(), origin, name, path, depth, prefabDepth);
    }
  }
  return out;
}

// Changes `root` in place. "Roof/Lamp/Light.range" steps to child Roof, then to its child Lamp,
// and leaves "Light.range", which is split into type "Light" and field "range"; targetDepth is
// then depth + 2.
void PrefabExpander::applyOverride(json& root, const std::string& key, const json& value,
                                   const std::string& origin, const std::string& prefab,
                                   const std::string& path, int depth, int prefabDepth) {
  // "Child/Grandchild/Type.field" or "Child/key" or "key".
  const std::string where = describeObject(origin, path) + ": override '" + key + "'";
  std::string rest = key;
  json* target = &root;
  std::string targetPath = path;
  int targetDepth = depth;
  std::size_t slash;
  while ((slash = rest.find('/')) != std::string::npos) {
    const std::string child = rest.substr(0, slash);
    rest = rest.substr(slash + 1);
    target = findChildDef(*target, child);
    targetPath += "/" + child;
    ++targetDepth;
    if (!target)
      throw SceneDataError(where + ": prefab '" + prefab + "' has no child '" + child + "'");
  }
  // The search runs after the slashes are consumed, so child names may contain dots. The first dot
  // splits, and the field keeps whatever follows it.
  const std::size_t dot = rest.find('.');
  if (dot == std::string::npos) {
    if (!objectKeys().count(rest) && !ComponentRegistry::global().findByObjectKey(rest)) {
      throw SceneDataError(where + ": unknown object key '" + rest + "'");
    }
    if (rest == "children") {
      // New children are definitions like any others: expanded and counted here. (The
      // replaced ones stay counted: the limit errs on the safe side.)
      if (!value.is_array()) throw SceneDataError(where + ": \"children\" must be a list");
      // Built apart and then moved in, at the target's depth rather than the instance root's, so
      // the nesting limit holds for children put deep inside a prefab.
      json fresh = json::array();
      expandChildren(value, fresh, origin, targetPath, targetDepth, prefabDepth);
      (*target)["children"] = std::move(fresh);
    } else {
      (*target)[rest] = value;
    }
    return;
  }
  const std::string type = rest.substr(0, dot), field = rest.substr(dot + 1);
  json* comp = nullptr;
  if (target->contains("components") && (*target)["components"].is_array()) {
    // The first component of the type is the one changed, so with two of a kind the prefab's own
    // comes before one added by the instance.
    for (auto& c : (*target)["components"]) {
      if (isString(c, "type") && c["type"].get<std::string>() == type) {
        comp = &c;
        break;
      }
    }
  }
  // Falls back to the shorthand form, where the part before the dot is an object key:
  // "shape.width" changes {"shape": {...}}.
  if (!comp && target->contains(type) && (*target)[type].is_object()) comp = &(*target)[type];
  // The field name is not checked here, so an override may add a field the prefab left out; the
  // scene loader rejects names the type does not have when it builds the object.
  if (!comp) throw SceneDataError(where + ": '" + targetPath + "' has no " + type + " component");
  (*comp)[field] = value;
}

}  // namespace engine
