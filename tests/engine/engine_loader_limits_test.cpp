// The loader's bounds: data nested or multiplied past its limits, and values the JSON library
// cannot hold, end in a clean error naming file and object, and the current scene stays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/assets.h"
#include "engine/data/json_text.h"
#include "engine/data/prefab_expander.h"
#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine_test_frame.h"
#include "probe.h"
#include "support/temp_assets.h"

namespace {

using engine_tests::kFrame;

/// `levels` objects each the only child of the one before: {"name":"L","children":[...]}.
std::string nested(int levels, const std::string& inner = "") {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "L", "children": [)";
  s += inner;
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}

/// A prefab made of `count` instances of `child` under one root.
std::string fanOut(const std::string& child, int count) {
  std::string s = R"({"name": "Fan", "children": [)";
  for (int i = 0; i < count; ++i)
    s += (i ? ", " : "") + std::string(R"({"prefab": ")") + child + "\"}";
  return s + "]}";
}

struct LimitCase {
  const char* what;
  std::string scene;  // the file "bad.json"
  std::vector<std::pair<std::string, std::string>> prefabs;
  std::vector<std::string> fragments;  // the message must have each
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.what;
}

std::vector<LimitCase> limitCases() {
  std::vector<LimitCase> cases;
  // 10,000 and 50,000 levels: once tens of gigabytes and a stack overflow.
  for (int levels : {10000, 50000}) {
    cases.push_back({"deep nesting",
                     R"({"objects": [)" + nested(levels) + "]}",
                     {},
                     {"bad.json: object '/L/L/L", "nests deeper than 64 levels"}});
  }
  // Within the JSON depth of each file, but deeper than kMaxObjectDepth through prefabs.
  cases.push_back({"deep objects through prefabs",
                   R"({"objects": [)" + nested(20, R"({"prefab": "tower"})") + "]}",
                   {{"tower", nested(20)}},
                   {"tower.json: object '/L/L", "objects nest more than 32 levels deep"}});
  // Prefabs of ten instances of the prefab below: eight levels (10^8 objects) once took
  // more than 9 GB; they break the prefab chain limit. Five levels (10^5) break the count.
  for (int levels : {8, 5}) {
    LimitCase c{"wide prefab fan-out",
                R"({"objects": [{"prefab": "p)" + std::to_string(levels) + "\"}]}",
                {},
                {"object '/Fan/Fan"}};
    c.fragments.push_back(levels == 8 ? "prefabs nest more than 8 levels deep"
                                      : "p4.json: object '/Fan/Fan': more than "
                                        "100000 objects in one load");
    c.prefabs.push_back({"p0", R"({"name": "Leaf"})"});
    for (int i = 1; i <= levels; ++i) {
      c.prefabs.push_back({"p" + std::to_string(i), fanOut("p" + std::to_string(i - 1), 10)});
    }
    cases.push_back(c);
  }
  // Many objects side by side in one file.
  {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < 100001; ++i) s += (i ? "," : "") + std::string(R"({"name": "N"})");
    cases.push_back({"wide file", s + "]}", {}, {"bad.json: object '/N'", "more than 100000"}});
  }
  {
    LimitCase c{"deep prefab chain",
                R"({"objects": [{"prefab": "c0"}]})",
                {},
                {"/c8': prefab 'c8': prefabs nest more than 8 levels deep"}};
    for (int i = 0; i < 12; ++i) {
      c.prefabs.push_back({"c" + std::to_string(i),
                           R"({"children": [{"prefab": "c)" + std::to_string(i + 1) + "\"}]}"});
    }
    cases.push_back(c);
  }
  cases.push_back(
      {"prefab that uses itself",
       R"({"objects": [{"prefab": "loop"}]})",
       {{"loop", R"({"name": "Loop", "children": [{"prefab": "loop"}, {"prefab": "loop"}]})"}},
       {"loop.json: object '/Loop/Loop", "a prefab that uses itself?"}});
  cases.push_back(
      {"1e999 in a component field",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "routineDelay": 1e999}]}]})",
       {},
       {"bad.json: object '/A': field 'components[0].routineDelay'",
        "number 1e999 is out of range"}});
  cases.push_back(
      {"-1e999 in a child's position",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [0, -1e999, 0]}]}]})",
       {},
       {"bad.json: object '/A/B': field 'position[1]'", "out of range"}});
  cases.push_back({"a float that does not fit",
                   R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
                   {},
                   {"bad.json: object '/A': field 'position'", "a float can hold"}});
  cases.push_back({"broken JSON names its place",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "tag": tru}]}]})",
                   {},
                   {"bad.json: object '/A/B': field 'tag'", "not valid JSON", "line 1"}});
  // Overrides that put something other than object definitions where children go.
  const std::vector<std::pair<std::string, std::string>> thing = {
      {"thing", R"({"name": "Thing", "components": [{"type": "Probe", "id": "t"}],
                   "children": [{"name": "Kid"}]})"}};
  cases.push_back({"children overridden with a number",
                   R"({"objects": [{"prefab": "thing", "overrides": {"children": 5}}]})",
                   thing,
                   {"bad.json: object '/Thing': override 'children'", "must be a list"}});
  cases.push_back({"children overridden with numbers",
                   R"({"objects": [{"prefab": "thing", "overrides": {"Kid/children": [1, 2]}}]})",
                   thing,
                   {"bad.json: object '/Thing/Kid'", "must be a JSON object"}});
  cases.push_back(
      {"components overridden with an object",
       R"({"objects": [{"prefab": "thing", "overrides": {"components": {"type": "Probe"}}}]})",
       thing,
       {"bad.json: object '/Thing'", "\"components\" must be a list"}});
  cases.push_back(
      {"a child named by a number",
       R"({"objects": [{"prefab": "thing", "children": [{"name": 7}], "overrides": {"Kid/Probe.id": "k"}}]})",
       thing,
       {"bad.json: object '/Thing'", "override 'Kid/Probe.id'", "no Probe component"}});
  cases.push_back(
      {"a component typed by a number",
       R"({"objects": [{"prefab": "thing", "components": [{"type": 3}], "overrides": {"Kid.x": 1}}]})",
       thing,
       {"bad.json: object '/Thing'", "'/Thing' has no Kid component"}});
  cases.push_back({"a layer beyond 32 bits",
                   R"({"objects": [{"name": "A", "layer": 4294967297}]})",
                   {},
                   {"bad.json: object '/A': field 'layer'", "from 0 to 31"}});
  return cases;
}

class LoaderLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LoaderLimits, FailCleanlyNamingFileAndObjectAndTheSceneStays) {
  const LimitCase& c = GetParam();
  testing_support::TempAssets assets;
  assets.scene(
      "good",
      R"({"objects": [{"name": "Here", "components": [{"type": "Probe", "id": "here"}]}]})");
  assets.scene("bad", c.scene);
  for (const auto& [name, text] : c.prefabs) assets.prefab(name, text);
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("good"));
  probe::journal().clear();

  engine::LogCapture log;
  EXPECT_FALSE(e.loadSceneNow("bad")) << c.what;
  ASSERT_EQ(log.lines().size(), 1u) << c.what;
  const std::string& msg = log.lines()[0];
  for (const std::string& f : c.fragments)
    EXPECT_NE(msg.find(f), std::string::npos) << c.what << ": " << msg;
  EXPECT_EQ(msg.find("json.exception"), std::string::npos) << msg;
  EXPECT_LT(msg.size(), 2000u) << "a message stays readable";

  // The village goes on: the same scene, its object, its frames.
  EXPECT_EQ(e.scene().name(), "good");
  ASSERT_NE(e.scene().find("Here"), nullptr);
  e.tick(kFrame);
  EXPECT_NE(std::find(probe::journal().begin(), probe::journal().end(), "here:update"),
            probe::journal().end());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderLimits, ::testing::ValuesIn(limitCases()));

TEST(LoaderLimits, InstantiatingAnOversizedPrefabMakesNothing) {
  testing_support::TempAssets assets;
  assets.scene("good", R"({"objects": [{"name": "Here"}]})");
  assets.prefab("p0", R"({"name": "Leaf"})");
  for (int i = 1; i <= 6; ++i) {
    assets.prefab("p" + std::to_string(i), fanOut("p" + std::to_string(i - 1), 10));
  }
  engine::Engine e({assets.root()});
  ASSERT_TRUE(e.loadSceneNow("good"));
  const std::size_t before = e.scene().roots().size();
  engine::LogCapture log;
  EXPECT_EQ(e.scene().instantiate("p6", glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(log.contains("p0.json: object '/Fan/Fan"))
      << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_TRUE(log.contains("more than 100000 objects"));
  EXPECT_EQ(e.scene().roots().size(), before);
  // Below the limit the same fan-out builds: 1 + 10 + 100 + 1000 + 10000 objects.
  engine::GameObject* big = e.scene().instantiate("p4", glm::vec3(0), glm::quat(1, 0, 0, 0));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->children().size(), 10u);
}

TEST(LoaderLimits, ShippedDataStaysWellInsideTheLimits) {
  // The limits are tens of times what the shipped village needs (3,525 objects, 6 levels of
  // children, 2 of prefabs, 14 of JSON, 120 KB); a load of the village counts its objects.
  engine::Assets assets(engine::Assets::defaultRoot());
  engine::PrefabExpander expander(assets);
  const auto doc = assets.scene("gameplay");
  for (const auto& def : (*doc)["objects"]) expander.expand(def, "gameplay.json");
  EXPECT_GT(expander.objects(), 1000u);
  EXPECT_LT(expander.objects() * 10, engine::kMaxObjects);
}

TEST(JsonText, PlacesNameObjectsAndFields) {
  const std::string text =
      R"({"objects": [{"name": "A", "children": [{"prefab": "mine", "overrides": {"x": 1}}]}]})";
  EXPECT_EQ(engine::describeTextPlace(text, text.find("\"x\"") + 4, "f.json"),
            "f.json: object '/A/mine': field 'overrides.x'");
  EXPECT_EQ(engine::describeTextPlace(text, 3, "f.json"), "f.json");
  // A prefab file is one object definition.
  const std::string prefab = R"({"name": "P", "components": [{"type": "T", "v": 1}]})";
  EXPECT_EQ(engine::describeTextPlace(prefab, prefab.find("1}"), "p.json"),
            "p.json: object '/P': field 'components[0].v'");
}

}  // namespace
