// Builds scene objects from JSON definitions: prefab expansion with overrides, components and
// their fields, "@path" references, and error messages that name file, object and field.
#include "engine/data/scene_loader.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/assets.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr int kMaxPrefabDepth = 8;

const std::set<std::string>& objectKeys() {
  static const std::set<std::string> keys = {"name",     "tag",        "layer", "active",
                                             "position", "rotation",   "scale", "components",
                                             "children", "dontDestroy"};
  return keys;
}

std::string describe(const std::string& origin, const std::string& objectPath) {
  return origin + ": object '" + objectPath + "'";
}

/// One pending "@path" reference, resolved after every object of the batch exists.
struct Deferred {
  std::string reference;
  std::string wanted;
  std::function<bool(GameObject&)> assign;
  GameObject* holder;
  std::string where;  // "file: object 'path': field 'f'"
};

class BatchContext : public LoadContext {
 public:
  GameObject* holder = nullptr;
  std::string where;
  std::vector<Deferred> deferred;
  void defer(std::string reference, std::string wanted,
             std::function<bool(GameObject&)> assign) override {
    deferred.push_back({std::move(reference), std::move(wanted), std::move(assign), holder, where});
  }
};

GameObject* resolve(Scene& scene, GameObject* holder, const std::string& ref) {
  if (ref.rfind("./", 0) == 0 || ref.rfind("../", 0) == 0 || ref == "." || ref == "..") {
    return holder->findChild(ref);
  }
  return scene.findByPath(ref);
}

json* findChildDef(json& def, const std::string& name) {
  if (!def.contains("children")) return nullptr;
  for (auto& c : def["children"]) {
    if (c.is_object() && c.value("name", std::string()) == name) return &c;
  }
  return nullptr;
}

}  // namespace

json SceneLoader::expandPrefab(const json& def, const std::string& origin, int depth) {
  if (!def.is_object())
    throw SceneDataError(origin + ": an object definition must be a JSON object");
  if (depth > kMaxPrefabDepth)
    throw SceneDataError(origin + ": prefabs nest too deeply (a prefab that uses itself?)");
  json out;
  if (def.contains("prefab")) {
    if (!def["prefab"].is_string())
      throw SceneDataError(origin + ": \"prefab\" must be a prefab name");
    std::string name = def["prefab"].get<std::string>();
    std::shared_ptr<const json> base;
    try {
      base = assets_.prefab(name);
    } catch (const AssetError& e) {
      throw SceneDataError(origin + ": prefab '" + name + "': " + e.what());
    }
    out = expandPrefab(*base, assets_.prefabPath(name).string(), depth + 1);
    for (auto it = def.begin(); it != def.end(); ++it) {
      const std::string& k = it.key();
      if (k == "prefab" || k == "overrides") continue;
      if (k == "children" || k == "components") {
        if (!it.value().is_array())
          throw SceneDataError(origin + ": prefab '" + name + "': \"" + k + "\" must be a list");
        json& list = out[k];
        if (!list.is_array()) list = json::array();
        for (const auto& extra : it.value()) {
          list.push_back(k == "children" ? expandPrefab(extra, origin, depth + 1) : extra);
        }
        continue;
      }
      out[k] = it.value();  // a plain key beside "prefab" overrides the root's key
    }
    if (def.contains("overrides")) {
      const json& ov = def["overrides"];
      if (!ov.is_object())
        throw SceneDataError(origin + ": prefab '" + name + "': \"overrides\" must be an object");
      for (auto it = ov.begin(); it != ov.end(); ++it) {
        // "Child/Grandchild/Type.field" or "Child/key" or "key".
        std::string key = it.key();
        json* target = &out;
        std::string path = name;
        std::size_t slash;
        while ((slash = key.find('/')) != std::string::npos) {
          std::string child = key.substr(0, slash);
          key = key.substr(slash + 1);
          target = findChildDef(*target, child);
          path += "/" + child;
          if (!target)
            throw SceneDataError(origin + ": override '" + it.key() + "': prefab '" + name +
                                 "' has no child '" + child + "'");
        }
        std::size_t dot = key.find('.');
        if (dot == std::string::npos) {
          if (!objectKeys().count(key) && !ComponentRegistry::global().findByObjectKey(key)) {
            throw SceneDataError(origin + ": override '" + it.key() + "': unknown object key '" +
                                 key + "'");
          }
          (*target)[key] = it.value();
          continue;
        }
        std::string type = key.substr(0, dot), field = key.substr(dot + 1);
        json* comp = nullptr;
        if (target->contains("components")) {
          for (auto& c : (*target)["components"]) {
            if (c.is_object() && c.value("type", std::string()) == type) {
              comp = &c;
              break;
            }
          }
        }
        if (!comp && target->contains(type) && (*target)[type].is_object()) comp = &(*target)[type];
        if (!comp)
          throw SceneDataError(origin + ": override '" + it.key() + "': '" + path + "' has no " +
                               type + " component");
        (*comp)[field] = it.value();
      }
    }
  } else {
    out = def;
    if (out.contains("overrides"))
      throw SceneDataError(origin + ": \"overrides\" only goes with \"prefab\"");
    if (out.contains("children")) {
      if (!out["children"].is_array())
        throw SceneDataError(origin + ": \"children\" must be a list");
      for (auto& c : out["children"]) c = expandPrefab(c, origin, depth);
    }
  }
  return out;
}

namespace {

/// Builds one (expanded) definition and its children; collects what was made.
struct Builder {
  Scene& scene;
  const std::string& origin;
  BatchContext& ctx;
  std::vector<GameObject*>& made;
  std::vector<std::pair<GameObject*, const json*>>& sources;

  void setComponentFields(Component& c, const ComponentType& type, const json& entry,
                          const std::string& where, bool listForm) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& k = it.key();
      if (listForm && k == "type") continue;
      if (k == "enabled") {
        if (!it.value().is_boolean())
          throw SceneDataError(where + ": " + type.name + ".enabled: expected true or false");
        c.setEnabled(it.value().get<bool>());
        continue;
      }
      const FieldInfo* f = type.field(k);
      if (!f) throw SceneDataError(where + ": " + type.name + " has no field '" + k + "'");
      ctx.where = where + ": field '" + type.name + "." + k + "'";
      try {
        f->read(c, it.value(), ctx);
      } catch (const FieldError& e) {
        throw SceneDataError(ctx.where + ": " + e.what());
      }
    }
  }

  GameObject& build(const json& def, GameObject* parent) {
    std::string name = "GameObject";
    if (def.contains("name")) {
      if (!def["name"].is_string())
        throw SceneDataError(origin + ": an object's \"name\" must be a string");
      name = def["name"].get<std::string>();
    }
    GameObject& o = scene.createObject(name, parent);
    made.push_back(&o);
    sources.emplace_back(&o, &def);
    const std::string where = describe(origin, o.path());
    ctx.holder = &o;
    auto vec3 = [&](const char* key, glm::vec3 fallback) {
      if (!def.contains(key)) return fallback;
      const json& v = def[key];
      if (v.is_number() && std::string(key) == "scale") return glm::vec3(v.get<float>());
      if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
          !v[2].is_number()) {
        throw SceneDataError(where + ": field '" + key + "': expected [x, y, z]");
      }
      return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    o.transform().setLocalPosition(vec3("position", glm::vec3(0.0f)));
    o.transform().setLocalEulerAngles(vec3("rotation", glm::vec3(0.0f)));
    o.transform().setLocalScale(vec3("scale", glm::vec3(1.0f)));
    for (auto it = def.begin(); it != def.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      if (k == "name" || k == "position" || k == "rotation" || k == "scale" || k == "children" ||
          k == "components") {
        continue;
      }
      if (k == "tag") {
        if (!v.is_string()) throw SceneDataError(where + ": field 'tag': expected a string");
        o.setTag(v.get<std::string>());
      } else if (k == "layer") {
        if (!v.is_number_integer())
          throw SceneDataError(where + ": field 'layer': expected a whole number");
        o.layer = v.get<int>();
      } else if (k == "active") {
        if (!v.is_boolean())
          throw SceneDataError(where + ": field 'active': expected true or false");
        o.setActive(v.get<bool>());
      } else if (k == "dontDestroy") {
        if (!v.is_boolean())
          throw SceneDataError(where + ": field 'dontDestroy': expected true or false");
        o.setDontDestroyOnLoad(v.get<bool>());
      } else if (const ComponentType* t = ComponentRegistry::global().findByObjectKey(k)) {
        if (!v.is_object())
          throw SceneDataError(where + ": '" + k + "' must be an object of " + t->name + " fields");
        auto c = ComponentRegistry::global().create(t->name);
        Component& ref = o.attach(std::move(c), false);
        setComponentFields(ref, *t, v, where, false);
      } else {
        throw SceneDataError(where + ": unknown key '" + k + "'");
      }
    }
    if (def.contains("components")) {
      const json& list = def["components"];
      if (!list.is_array()) throw SceneDataError(where + ": \"components\" must be a list");
      for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
          throw SceneDataError(where + ": each component needs a \"type\"");
        }
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* t = ComponentRegistry::global().find(typeName);
        if (!t) throw SceneDataError(where + ": unknown component type '" + typeName + "'");
        Component& ref = o.attach(ComponentRegistry::global().create(typeName), false);
        setComponentFields(ref, *t, entry, where, true);
      }
    }
    if (def.contains("children")) {
      for (const json& child : def["children"]) build(child, &o);
    }
    return o;
  }
};

}  // namespace

static std::vector<GameObject*> buildBatch(Scene& scene, const std::vector<const json*>& defs,
                                           const std::string& origin, GameObject* parent,
                                           std::shared_ptr<const json> keepAlive, bool runAwake,
                                           const glm::vec3* position, const glm::quat* rotation,
                                           bool resolveAbsolute = true) {
  BatchContext ctx;
  std::vector<GameObject*> made;
  std::vector<std::pair<GameObject*, const json*>> sources;
  std::vector<GameObject*> roots;
  Builder b{scene, origin, ctx, made, sources};
  auto rollback = [&] {
    for (GameObject* o : made) scene.destroy(*o);  // no-op for children of destroyed ones
    scene.removeDestroyed();
  };
  try {
    for (const json* d : defs) {
      GameObject& root = b.build(*d, parent);
      roots.push_back(&root);
      if (position) root.transform().setPosition(*position);
      if (rotation) root.transform().setRotation(*rotation);
    }
    for (Deferred& d : ctx.deferred) {
      // A prefab checked on its own cannot see the scene it will be placed in.
      if (!resolveAbsolute && d.reference.rfind(".", 0) != 0) continue;
      GameObject* target = resolve(scene, d.holder, d.reference);
      if (!target)
        throw SceneDataError(d.where + ": dangling reference '@" + d.reference +
                             "': no such object");
      bool assigned = false;
      try {
        assigned = d.assign(*target);
      } catch (const FieldError& e) {  // a field that checks data of its own (a clip set)
        throw SceneDataError(d.where + ": " + e.what());
      }
      if (!assigned) {
        throw SceneDataError(d.where + ": reference '@" + d.reference + "' has no " + d.wanted);
      }
    }
  } catch (...) {
    rollback();
    throw;
  }
  for (auto& [obj, def] : sources) {
    scene.rememberSource(*obj, std::shared_ptr<const void>(keepAlive, def), origin);
  }
  if (runAwake) scene.awakeBatch(made);
  return roots;
}

std::vector<GameObject*> SceneLoader::loadDocument(const json& doc, const std::string& origin,
                                                   bool runAwake) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    throw SceneDataError(origin + ": a scene file is {\"objects\": [...]}");
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "objects")
      throw SceneDataError(origin + ": unknown top-level key '" + it.key() + "'");
  }
  auto expanded = std::make_shared<json>(json::array());
  for (const json& def : doc["objects"]) expanded->push_back(expandPrefab(def, origin));
  std::vector<const json*> defs;
  for (const json& d : *expanded) defs.push_back(&d);
  return buildBatch(scene_, defs, origin, nullptr, expanded, runAwake, nullptr, nullptr);
}

GameObject* SceneLoader::instantiate(const json& objectDef, const std::string& origin,
                                     GameObject* parent, const glm::vec3* position,
                                     const glm::quat* rotation) {
  auto expanded = std::make_shared<json>(expandPrefab(objectDef, origin));
  std::vector<const json*> defs{expanded.get()};
  auto roots = buildBatch(scene_, defs, origin, parent, expanded, true, position, rotation);
  return roots.empty() ? nullptr : roots.front();
}

std::vector<std::string> validateAllAssets(Assets& assets) {
  std::vector<std::string> errors;
  EngineConfig config;
  config.assetDir = assets.root();
  Engine scratch(config);
  namespace fs = std::filesystem;
  for (const char* folder : {"scenes", "prefabs"}) {
    fs::path dir = assets.root() / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    std::vector<fs::path> files;
    // Prefabs may sit in sub-folders ("buildings/gold_mine"); scenes are one flat folder.
    if (std::string(folder) == "prefabs") {
      for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
      }
    } else {
      for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".json") files.push_back(e.path());
      }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      try {
        auto doc = assets.file(f);
        Scene trial(scratch);
        SceneLoader loader(trial, assets);
        if (std::string(folder) == "scenes") {
          loader.loadDocument(*doc, f.string(), false);
        } else {
          auto expanded = loader.expandPrefab(*doc, f.string());
          std::vector<const json*> defs{&expanded};
          buildBatch(trial, defs, f.string(), nullptr, std::make_shared<json>(expanded), false,
                     nullptr, nullptr, false);
        }
      } catch (const std::exception& e) {
        errors.push_back(e.what());
      }
    }
  }
  return errors;
}

}  // namespace engine
