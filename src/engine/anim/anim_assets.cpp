// Parsing and caching clip sets and animator controllers; every fault names the file, the
// clip or state and the key.
#include "engine/anim/anim_assets.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/data/assets.h"
#include "engine/data/field_io.h"

namespace engine {

using nlohmann::json;

namespace {

// Turns JSON clip files into checked, shared clip sets. loadClipSet() gets the document through
// readFile(), returns the cached set if it still fits, and otherwise hands the document to
// parseClipSet(), which runs parseClip() on each entry. Faults are thrown as FieldError, with a
// 'where' text that grows on the way down from set to clip to track. Nothing is repaired or
// skipped, so one bad key refuses the whole set.
[[noreturn]] void bad(const std::string& where, const std::string& what) {
  throw FieldError(where + ": " + what);
}

float number(const json& j, const std::string& where, const char* key) {
  if (!j.is_number()) bad(where, std::string("'") + key + "' must be a number");
  return j.get<float>();
}

// Packs every kind of key into one vec4, with unused parts at 0, so the property has to be known
// before the keys are read. Each branch checks the list's size before num() indexes it, because
// operator[] on a const json array does not check bounds.
glm::vec4 keyValue(const json& v, TrackProperty p, const std::string& where) {
  auto num = [&](std::size_t i) {
    if (!v[i].is_number()) bad(where, "a key value must be a list of numbers");
    return v[i].get<float>();
  };
  if (!v.is_array()) bad(where, "a key value must be a list of numbers");
  if (p == TrackProperty::Rotation) {
    // Three numbers are Euler degrees, four a quaternion (w, x, y, z).
    if (v.size() == 3) return rotationKey(glm::vec3(num(0), num(1), num(2)));
    // Brought to unit length, so [2, 0, 0, 0] is read as [1, 0, 0, 0].
    if (v.size() == 4) return fromQuat(glm::normalize(glm::quat(num(0), num(1), num(2), num(3))));
    bad(where, "a rotation key is [x, y, z] degrees or [w, x, y, z]");
  }
  if (p == TrackProperty::AnchoredPosition) {
    if (v.size() != 2) bad(where, "an anchoredPosition key is [x, y]");
    return glm::vec4(num(0), num(1), 0.0f, 0.0f);
  }
  if (v.size() != 3) bad(where, "a key is [x, y, z]");
  return glm::vec4(num(0), num(1), num(2), 0.0f);
}

TrackProperty property(const std::string& s, const std::string& where) {
  if (s == "position") return TrackProperty::Position;
  if (s == "rotation") return TrackProperty::Rotation;
  if (s == "scale") return TrackProperty::Scale;
  if (s == "anchoredPosition") return TrackProperty::AnchoredPosition;
  // bad() never returns, so no value is needed after it.
  bad(where, "unknown property '" + s + "' (position, rotation, scale, anchoredPosition)");
}

// Refuses misspelt keys, which would otherwise be ignored without a word. The value must be an
// object, as key() throws on list items; callers check that first.
void onlyKeys(const json& j, std::initializer_list<const char*> keys, const std::string& where) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) bad(where, "unknown key '" + it.key() + "'");
  }
}

// Reads the parts in a fixed order: the length comes before the events, whose times are held
// against it. Optional parts that are absent leave the Clip's own defaults. Each key is tested
// with contains() before it is read, since operator[] on a const object must not be given a
// missing key.
Clip parseClip(const json& j, const std::string& name, const std::string& where) {
  if (!j.is_object()) bad(where, "a clip must be an object");
  onlyKeys(j, {"length", "wrap", "blend", "tracks", "events"}, where);
  Clip c;
  c.name = name;
  if (!j.contains("length")) bad(where, "a clip needs a 'length' in seconds");
  c.length = number(j["length"], where, "length");
  if (c.length <= 0.0f) bad(where, "'length' must be above 0");
  if (j.contains("wrap")) {
    // A value that is not a string matches none of the names and so ends in the same error as a
    // wrong name.
    const std::string w = j["wrap"].is_string() ? j["wrap"].get<std::string>() : "";
    if (w == "once")
      c.wrap = WrapMode::Once;
    else if (w == "loop")
      c.wrap = WrapMode::Loop;
    else if (w == "clamp")
      c.wrap = WrapMode::Clamp;
    else
      bad(where, "'wrap' is \"once\", \"loop\" or \"clamp\"");
  }
  if (j.contains("blend")) {
    const std::string b = j["blend"].is_string() ? j["blend"].get<std::string>() : "";
    if (b == "normal")
      c.blend = BlendMode::Normal;
    else if (b == "additive")
      c.blend = BlendMode::Additive;
    else
      bad(where, "'blend' is \"normal\" or \"additive\"");
  }
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) bad(where, "'tracks' must be a list");
    for (const json& t : j["tracks"]) {
      if (!t.is_object()) bad(where, "a track must be an object");
      onlyKeys(t, {"path", "property", "keys"}, where);
      Track tr;
      if (t.contains("path")) {
        if (!t["path"].is_string()) bad(where, "a track's 'path' must be a string");
        tr.path = t["path"].get<std::string>();
      }
      if (!t.contains("property") || !t["property"].is_string())
        bad(where, "a track needs a 'property'");
      tr.property = property(t["property"].get<std::string>(), where);
      // From here on errors also name the track, as in "clip 'walk': track 'Arm' rotation", since
      // a clip may hold many tracks.
      const std::string tw =
          where + ": track '" + tr.path + "' " + t["property"].get<std::string>();
      if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
        bad(tw, "needs 'keys': [[time, value], ...]");
      for (const json& k : t["keys"]) {
        if (!k.is_array() || k.size() != 2) bad(tw, "a key is [time, value]");
        tr.keys.push_back({number(k[0], tw, "time"), keyValue(k[1], tr.property, tw)});
      }
      c.tracks.push_back(std::move(tr));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) bad(where, "'events' must be a list");
    for (const json& e : j["events"]) {
      if (!e.is_object()) bad(where, "an event must be an object");
      onlyKeys(e, {"time", "function", "argument"}, where);
      ClipEvent ev;
      if (!e.contains("time")) bad(where, "an event needs a 'time'");
      ev.time = number(e["time"], where, "time");
      // Both ends are allowed: in a clip of 2 s an event may sit at 0 or at 2, but not at 2.1.
      if (ev.time < 0.0f || ev.time > c.length) bad(where, "an event's time lies outside the clip");
      if (e.contains("function")) {
        if (!e["function"].is_string()) bad(where, "an event's 'function' must be a string");
        ev.function = e["function"].get<std::string>();
      }
      if (e.contains("argument")) {
        const json& a = e["argument"];
        // A string is taken as it is, without the quotes dump() would add; anything else becomes
        // its JSON text, so 3 gives "3" and true gives "true".
        ev.argument = a.is_string() ? a.get<std::string>() : a.dump();
      }
      c.events.push_back(std::move(ev));
    }
  }
  c.finish();
  return c;
}

/// Parsed files stay shared while something uses them; the document is held so that its
/// address names it for as long as the entry exists.
template <class T>
struct Cache {
  struct Entry {
    std::shared_ptr<const json> doc;
    std::weak_ptr<const T> value;
  };
  std::map<std::string, Entry> entries;
};

// The error_code form of the file test does not throw, so a missing file, a folder or an
// unreadable path all give the same "no ..." error. Whatever exception the reading throws is
// turned into a FieldError that carries the asset's name.
std::shared_ptr<const json> readFile(Assets& assets, const std::filesystem::path& path,
                                     const char* what, const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw FieldError("no " + std::string(what) + " '" + name + "' (" + path.string() + ")");
  try {
    return assets.file(path);
  } catch (const std::exception& e) {
    throw FieldError(std::string(what) + " '" + name + "': " + e.what());
  }
}

}  // namespace

// The shape is checked before the keys are walked. The set is returned only after every clip has
// parsed, so a caller never gets a half-filled one.
std::shared_ptr<const ClipSet> parseClipSet(const json& doc, const std::string& name) {
  const std::string where = "clip set '" + name + "'";
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object())
    bad(where, "a clip set is {\"clips\": {NAME: {...}}}");
  onlyKeys(doc, {"clips"}, where);
  auto set = std::make_shared<ClipSet>();
  set->name = name;
  for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
    set->clips[it.key()] = std::make_shared<const Clip>(
        parseClip(it.value(), it.key(), where + ": clip '" + it.key() + "'"));
  }
  return set;
}

std::shared_ptr<const ClipSet> loadClipSet(Assets& assets, const std::string& name) {
  static Cache<ClipSet> cache;
  const auto path = assets.root() / "anims" / (name + ".json");
  auto doc = readFile(assets, path, "clip set", name);
  auto& entry = cache.entries[path.string()];
  // Compares addresses, not contents: the same document object means the set made from it still
  // fits, while a new one leads to a fresh parse.
  if (entry.doc == doc) {
    // The cache holds the set weakly, so lock() fails once the last user has let go, and the set
    // is then parsed again from the document.
    if (auto alive = entry.value.lock()) return alive;
  }
  auto set = parseClipSet(*doc, name);
  // Stored only after parsing has succeeded; if parseClipSet() throws, the entry stays as it was
  // and the next call tries again.
  entry = {doc, set};
  return set;
}

}  // namespace engine
