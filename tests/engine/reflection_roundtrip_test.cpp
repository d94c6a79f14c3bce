// Every registered component type reads back what it was given: each field is written, read
// into a fresh component and written again, and the two writings must be identical.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/registry.h"
#include "support/game_harness.h"
#include "support/scene_context.h"

namespace {

using nlohmann::json;

using testing_support::SceneContext;

/// Where every reference of the test points: an object carrying one of every type, so a
/// reference to any component type resolves.
constexpr const char* kTarget = "@/Target";

/// Values other than the defaults for a field, from its written default; the reader decides
/// which of them it takes (an enum name, a collider kind or a call's type do not change).
std::vector<json> otherValues(const json& v) {
  std::vector<json> out;
  if (v.is_boolean()) {
    out.push_back(!v.get<bool>());
  } else if (v.is_number_integer()) {
    out.push_back(v.get<std::int64_t>() + 3);
  } else if (v.is_number()) {
    out.push_back(v.get<double>() + 1.5);
  } else if (v.is_string()) {
    const std::string s = v.get<std::string>();
    out.push_back(s.empty() || s[0] != '#' ? json(s + "x") : json("#336699"));
  } else if (v.is_null()) {
    out.push_back(kTarget);
  } else if (v.is_array() && v.empty()) {
    // A list of something: one element of each kind a list may hold.
    for (json e :
         {json(4), json(2.5), json(true), json("x"), json(kTarget), json::parse(R"([1, 2, 3])"),
          json::parse(R"({"target": "@/Target", "component": "UiButton",
                                   "method": "press"})")}) {
      out.push_back(json::array({e, e}));
    }
  } else if (v.is_array()) {
    json a = json::array();
    for (const json& e : v) {
      std::vector<json> o = otherValues(e);
      a.push_back(o.empty() ? e : o.front());
    }
    out.push_back(a);
  } else if (v.is_object()) {
    json o = v;
    for (auto& [key, value] : o.items()) {
      std::vector<json> other = otherValues(value);
      if (!other.empty()) value = other.front();
    }
    out.push_back(o);
  }
  return out;
}

/// Equal up to float rounding (what was given may be finer than a float holds).
bool closeTo(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) {
    return std::fabs(a.get<double>() - b.get<double>()) <=
           1e-5 * std::max({1.0, std::fabs(a.get<double>()), std::fabs(b.get<double>())});
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!closeTo(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !closeTo(it.value(), b[it.key()])) return false;
    }
    return true;
  }
  return a == b;
}

class RoundTrip : public ::testing::Test {
 protected:
  RoundTrip() {
    auto& registry = engine::ComponentRegistry::global();
    engine::GameObject& target = scene().createObject("Target");
    // Attached without awake: the test reads and writes fields only.
    for (const std::string& name : registry.names()) target.attach(registry.create(name), false);
  }
  engine::Scene& scene() { return h.engine.scene(); }
  engine::Component& make(const std::string& type, const std::string& object) {
    return scene().createObject(object).attach(engine::ComponentRegistry::global().create(type),
                                               false);
  }

  testing_support::GameHarness h;
};

TEST_F(RoundTrip, TheGameTypesAreRegistered) {
  // A test linked without the game libraries would pass on the engine's types alone.
  const auto& registry = engine::ComponentRegistry::global();
  for (const char* name : {"UiButton", "Collider", "carregarcena", "goldmine", "MobileRTSCam",
                           "Snapping", "Sample2timer"}) {
    EXPECT_NE(registry.find(name), nullptr) << name;
  }
  EXPECT_GT(registry.names().size(), 40u);
}

TEST_F(RoundTrip, EveryFieldOfEveryTypeReadsBackWhatWasWritten) {
  const auto& registry = engine::ComponentRegistry::global();
  SceneContext ctx(scene());
  int fields = 0, changed = 0;
  for (const std::string& name : registry.names()) {
    SCOPED_TRACE(name);
    const engine::ComponentType& type = *registry.find(name);
    engine::Component& given = make(name, "Given " + name);
    // Give every field a value other than its default where the reader takes one.
    for (const engine::FieldInfo& f : type.fields) {
      ++fields;
      json original;
      ASSERT_NO_THROW(original = f.write(given)) << name << "." << f.name << " has no writer";
      try {
        SceneContext fresh(scene());
        f.read(given, original, fresh);
      } catch (const std::exception& e) {
        ADD_FAILURE() << name << "." << f.name << ": its default " << original.dump()
                      << " does not read back: " << e.what();
        continue;
      }
      for (const json& other : otherValues(original)) {
        try {
          f.read(given, other, ctx);
        } catch (const engine::FieldError&) {
          f.read(given, original, ctx);  // not a value of this field: keep the default
          continue;
        }
        EXPECT_TRUE(closeTo(f.write(given), other))
            << name << "." << f.name << ": given " << other.dump() << ", writes "
            << f.write(given).dump();
        ++changed;
        break;
      }
    }
    json first = json::object();
    for (const engine::FieldInfo& f : type.fields) first[f.name] = f.write(given);

    engine::Component& fresh = make(name, "Fresh " + name);
    for (const engine::FieldInfo& f : type.fields) {
      try {
        f.read(fresh, first[f.name], ctx);
      } catch (const std::exception& e) {
        ADD_FAILURE() << name << "." << f.name << ": " << first[f.name].dump()
                      << " does not read back: " << e.what();
      }
    }
    for (const engine::FieldInfo& f : type.fields) {
      EXPECT_EQ(f.write(fresh), first[f.name]) << name << "." << f.name;
    }
  }
  // Most fields took another value, so the comparison is not only of defaults.
  EXPECT_GT(changed, fields * 8 / 10) << changed << " of " << fields << " fields changed";
  std::cout << "round trip: " << fields << " fields, " << changed << " given other values\n";
}

}  // namespace
