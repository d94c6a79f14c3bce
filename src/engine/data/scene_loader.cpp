// Builds scene objects from JSON definitions: prefab expansion with overrides, components and
// their fields, "@path" references, and error messages that name file, object and field.
#include "engine/data/scene_loader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/assets.h"
#include "engine/data/json_text.h"
#include "engine/data/prefab_expander.h"
#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace engine {
namespace {

using nlohmann::json;

/// One pending "@path" reference, resolved after every object of the batch exists.
struct Deferred {
  // Path without its leading "@", which the messages put back.
  std::string reference;
  // What the target has to offer, in words for the "has no ..." message.
  std::string wanted;
  // Puts the found target into the field; returns false when the target lacks what is wanted.
  std::function<bool(GameObject&)> assign;
  // The object whose field holds the reference, and the starting point of a relative path.
  GameObject* holder;
  std::string where;  // "file: object 'path': field 'f'"
};

// Hands field readers a place to leave references that cannot be looked up yet. Builder keeps
// `holder` and `where` pointing at the field being read.
class BatchContext : public LoadContext {
 public:
  GameObject* holder = nullptr;
  std::string where;
  std::vector<Deferred> deferred;
  Engine* engineForFields = nullptr;
  Engine* engine() const override { return engineForFields; }
  void defer(std::string reference, std::string wanted,
             std::function<bool(GameObject&)> assign) override {
    // `holder` and `where` are copied now, because by the time the reference is resolved they
    // describe the last field read.
    deferred.push_back({std::move(reference), std::move(wanted), std::move(assign), holder, where});
  }
};

// "./Door" or "../Well" is looked up from the holder, other paths in the whole scene. The rfind
// calls with position 0 are prefix tests, so a name such as ".door" does not count as relative.
GameObject* resolve(Scene& scene, GameObject* holder, const std::string& ref) {
  if (ref.rfind("./", 0) == 0 || ref.rfind("../", 0) == 0 || ref == "." || ref == "..") {
    return holder->findChild(ref);
  }
  return scene.findByPath(ref);
}

}  // namespace

// Uses a fresh expander, so each call has an object budget of its own.
json SceneLoader::expandPrefab(const json& def, const std::string& origin) {
  return PrefabExpander(assets_).expand(def, origin);
}

namespace {

/// Builds one (expanded) definition and its children; collects what was made.
struct Builder {
  Scene& scene;
  const std::string& origin;
  BatchContext& ctx;
  std::vector<GameObject*>& made;
  // Points into the expanded definitions, which therefore must outlive the builder and stay where
  // they are in memory.
  std::vector<std::pair<GameObject*, const json*>>& sources;
  std::string here;  // the object or field being read, for errors the checks did not foresee

  // `listForm` tells the two spellings apart: a "components" entry carries a "type" key to skip,
  // while in the shorthand form "type" is looked up like other fields. "enabled" belongs to every
  // component and is handled here without a registry entry.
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
      // Set before the read so that a reference deferred by the reader records this place; `here`
      // gets the same text for JSON errors caught in buildBatch.
      ctx.where = where + ": field '" + type.name + "." + k + "'";
      here = ctx.where;
      try {
        f->read(c, it.value(), ctx);
      } catch (const FieldError& e) {
        throw SceneDataError(ctx.where + ": " + e.what());
      }
    }
  }

  // Adds the object, then its transform, shorthand components, listed components and finally its
  // children. `made` thus lists a parent before its children, and siblings in file order.
  GameObject& build(const json& def, GameObject* parent) {
    std::string name = "GameObject";
    if (def.contains("name")) {
      if (!def["name"].is_string())
        throw SceneDataError(origin + ": an object's \"name\" must be a string");
      name = def["name"].get<std::string>();
    }
    GameObject& o = scene.createObject(name, parent);
    // Recorded right after creation, so that a failure in a later step still lets buildBatch
    // remove the object.
    made.push_back(&o);
    sources.emplace_back(&o, &def);
    const std::string where = describeObject(origin, o.path());
    here = where;
    ctx.holder = &o;
    // A missing key gives the fallback; a key that is present but malformed throws rather than
    // falling back.
    auto vec3 = [&](const char* key, glm::vec3 fallback) {
      if (!def.contains(key)) return fallback;
      const json& v = def[key];
      auto bad = [&] {
        return SceneDataError(where + ": field '" + key + "': expected [x, y, z] of numbers " +
                              "a float can hold");
      };
      auto number = [&](const json& n) {
        if (!n.is_number()) throw bad();
        const float f = n.get<float>();
        // A JSON number may exceed the range of a float: 1e39 becomes infinity in the conversion
        // and is refused here.
        if (!std::isfinite(f)) throw bad();
        return f;
      };
      // One number is shorthand for a uniform scale: "scale": 2 gives (2, 2, 2), whereas
      // "position": 2 throws.
      if (v.is_number() && std::string(key) == "scale") return glm::vec3(number(v));
      if (!v.is_array() || v.size() != 3) throw bad();
      return glm::vec3(number(v[0]), number(v[1]), number(v[2]));
    };
    o.transform().setLocalPosition(vec3("position", glm::vec3(0.0f)));
    o.transform().setLocalEulerAngles(vec3("rotation", glm::vec3(0.0f)));
    o.transform().setLocalScale(vec3("scale", glm::vec3(1.0f)));
    // Handles the remaining keys and refuses unknown ones, so a misspelt key is reported. "prefab"
    // and "overrides" no longer occur, as expansion has removed them.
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
        // The type test comes first because get would cut 2.5 down to 2 and let it pass.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 31)
          throw SceneDataError(where + ": field 'layer': expected a whole number from 0 to 31");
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
        // Cannot come back null, since `t` was found in the same registry under this name.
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
        // Checked before the lookup, so the reads of "type" below meet a string.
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
      // Needs no list check: definitions come here expanded, and PrefabExpander refuses "children"
      // that is not an array.
      for (const json& child : def["children"]) build(child, &o);
    }
    return o;
  }
};

}  // namespace

// Builds all roots, resolves the deferred references, records the sources and then, if asked,
// awakes the batch. If building or resolving throws, the objects made so far are removed before
// the error goes on to the caller. `keepAlive` must own the JSON that `defs` points into.
static std::vector<GameObject*> buildBatch(Scene& scene, const std::vector<const json*>& defs,
                                           const std::string& origin, GameObject* parent,
                                           std::shared_ptr<const json> keepAlive, bool runAwake,
                                           const glm::vec3* position, const glm::quat* rotation,
                                           bool resolveAbsolute = true) {
  BatchContext ctx;
  ctx.engineForFields = &scene.engine();
  std::vector<GameObject*> made;
  std::vector<std::pair<GameObject*, const json*>> sources;
  std::vector<GameObject*> roots;
  Builder b{scene, origin, ctx, made, sources, {}};
  auto rollback = [&] {
    for (GameObject* o : made) scene.destroy(*o);  // no-op for children of destroyed ones
    scene.removeDestroyed();
  };
  try {
    for (const json* d : defs) {
      GameObject& root = b.build(*d, parent);
      roots.push_back(&root);
      // Applied after build has set the definition's own transform, so the caller's values win.
      if (position) root.transform().setPosition(*position);
      if (rotation) root.transform().setRotation(*rotation);
    }
    // Runs after the last root is built, so an object may refer to one that comes later in the
    // file.
    for (Deferred& d : ctx.deferred) {
      // A prefab checked on its own cannot see the scene it will be placed in.
      if (!resolveAbsolute && d.reference.rfind(".", 0) != 0) continue;
      GameObject* target = resolve(scene, d.holder, d.reference);
      if (!target)
        throw SceneDataError(d.where + ": dangling reference '@" + d.reference +
                             "': no such object");
      bool assigned = false;
      try {
        // False means the target exists but lacks the wanted part, which gets a different message
        // from a path that leads nowhere.
        assigned = d.assign(*target);
      } catch (const FieldError& e) {  // a field that checks data of its own (a clip set)
        throw SceneDataError(d.where + ": " + e.what());
      }
      if (!assigned) {
        throw SceneDataError(d.where + ": reference '@" + d.reference + "' has no " + d.wanted);
      }
    }
  } catch (const json::exception& e) {
    // Values are type-checked before use; this is the net under those checks, in words.
    rollback();
    // `here` is still empty if the error came before the first object was created; then the file
    // name alone has to do.
    throw SceneDataError((b.here.empty() ? origin : b.here) + ": " + readableJsonError(e));
  } catch (...) {
    rollback();
    throw;
  }
  for (auto& [obj, def] : sources) {
    // The aliasing constructor makes a pointer to one definition that shares ownership of the
    // whole expanded document, so the document lives as long as one of these pointers does. Done
    // after the try block, so rolled-back objects are not recorded.
    scene.rememberSource(*obj, std::shared_ptr<const void>(keepAlive, def), origin);
  }
  // Comes last, so the references between the objects are filled in before they awake.
  if (runAwake) scene.awakeBatch(made);
  return roots;
}

// The whole file is expanded before the first object is built, so an error in a prefab or an
// override leaves the scene untouched.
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
  PrefabExpander expander(assets_);  // one budget for the whole file
  for (const json& def : doc["objects"]) expanded->push_back(expander.expand(def, origin));
  std::vector<const json*> defs;
  // A second loop, because push_back on the array above can move its elements and would leave
  // earlier pointers dangling.
  for (const json& d : *expanded) defs.push_back(&d);
  return buildBatch(scene_, defs, origin, nullptr, expanded, runAwake, nullptr, nullptr);
}

// Builds a single root and awakes it. Each call has its own object budget, and nesting is counted
// from `objectDef`, not from the top of the scene; the parent's path serves for messages during
// expansion.
GameObject* SceneLoader::instantiate(const json& objectDef, const std::string& origin,
                                     GameObject* parent, const glm::vec3* position,
                                     const glm::quat* rotation) {
  auto expanded = std::make_shared<json>(
      PrefabExpander(assets_).expand(objectDef, origin, parent ? parent->path() : ""));
  std::vector<const json*> defs{expanded.get()};
  auto roots = buildBatch(scene_, defs, origin, parent, expanded, true, position, rotation);
  return roots.empty() ? nullptr : roots.front();
}

// Loads each file for trial in a scratch engine without awaking objects. Loading stops at a file's
// first error, so a file adds at most one message, and an empty result means none failed.
std::vector<std::string> validateAllAssets(Assets& assets) {
  std::vector<std::string> errors;
  EngineConfig config;
  config.assetDir = assets.root();
  Engine scratch(config);
  namespace fs = std::filesystem;
  for (const char* folder : {"scenes", "prefabs"}) {
    fs::path dir = assets.root() / folder;
    std::error_code ec;
    // A missing folder is skipped without a message; the error_code overload keeps the test itself
    // from throwing.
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
    // Directory iteration has no specified order; sorting keeps the messages in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      try {
        auto doc = assets.file(f);
        // A new scene per file, so a reference cannot be satisfied by an object left from another
        // file.
        Scene trial(scratch);
        SceneLoader loader(trial, assets);
        if (std::string(folder) == "scenes") {
          loader.loadDocument(*doc, f.string(), false);
        } else {
          // Expanded as a plain definition rather than as an instance, then built with
          // resolveAbsolute off, so relative references are still checked.
          auto expanded = std::make_shared<json>(loader.expandPrefab(*doc, f.string()));
          std::vector<const json*> defs{expanded.get()};
          buildBatch(trial, defs, f.string(), nullptr, expanded, false, nullptr, nullptr, false);
        }
      } catch (const std::exception& e) {
        // Collected instead of passed on, so one broken file does not hide errors in the next.
        errors.push_back(e.what());
      }
    }
  }
  return errors;
}

}  // namespace engine
