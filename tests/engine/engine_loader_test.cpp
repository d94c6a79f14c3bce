// Bad scene data is rejected with a message naming file, object and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/engine.h"
#include "probe.h"
#include "support/temp_assets.h"

namespace {

// Feeds scene documents with one fault each to the scene loader and checks that the resulting
// SceneDataError pinpoints the fault. A table of cases drives one parameterized test, which builds
// a new engine over a temporary asset folder, loads the JSON and searches the message for the
// listed fragments. A separate test loads a valid document and checks that relative "@" references
// lead to the right objects.
struct BadCase {
  const char* what;
  const char* json;
  // Substrings that must all occur in the message, in any order. The file name is not listed here
  // because the test checks it for every case.
  std::vector<std::string> fragments;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadCase.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.what;
}

class LoaderErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(LoaderErrors, NameFileObjectAndField) {
  const BadCase& c = GetParam();
  testing_support::TempAssets assets;
  // Needed by the "bad override" case: Thing exists but has no child "Missing", so the override
  // path is the only fault.
  assets.prefab("thing", R"({"name": "Thing", "components": [{"type": "Probe", "id": "t"}]})");
  engine::Engine e({assets.root()});
  engine::SceneLoader loader(e.scene(), e.assets());
  try {
    // The table must hold well-formed JSON: a syntax error would throw the JSON library's own
    // exception, which the handler below does not catch.
    loader.loadDocument(nlohmann::json::parse(c.json), "village.json");
    // FAIL returns from the test at once, so the check on the roots runs only after the expected
    // error.
    FAIL() << c.what << ": no error";
  } catch (const engine::SceneDataError& err) {
    std::string msg = err.what();
    EXPECT_NE(msg.find("village.json"), std::string::npos) << msg;
    for (const auto& f : c.fragments)
      EXPECT_NE(msg.find(f), std::string::npos) << c.what << ": " << msg;
  }
  // In the "unknown type" case the valid parent A comes before the faulty child B, so a loader
  // that kept finished parts would leave A here.
  EXPECT_TRUE(e.scene().roots().empty()) << "nothing of a bad file is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadCase{
            "unknown type",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
            {"object '/A/B'", "unknown component type 'Nope'"}},
        BadCase{"unknown field",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "idd": "x"}]}]})",
                {"object '/A'", "Probe has no field 'idd'"}},
        BadCase{
            "wrong type",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "routineDelay": "soon"}]}]})",
            {"object '/A'", "field 'Probe.routineDelay'", "expected a number"}},
        BadCase{
            "dangling ref",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "@/Nowhere"}]}]})",
            {"object '/A'", "field 'Probe.other'", "dangling reference '@/Nowhere'"}},
        BadCase{"unknown object key",
                R"({"objects": [{"name": "A", "colour": "#fff"}]})",
                {"object '/A'", "unknown key 'colour'"}},
        BadCase{"bad override",
                R"({"objects": [{"prefab": "thing", "overrides": {"Missing/Probe.id": "x"}}]})",
                {"override 'Missing/Probe.id'", "no child 'Missing'"}},
        BadCase{"missing prefab", R"({"objects": [{"prefab": "ghost"}]})", {"prefab 'ghost'"}},
        BadCase{
            "call to unknown operation",
            R"({"objects": [{"name": "A", "button": {"onClick": [{"target": "@/A", "component": "Probe", "method": "explode"}]}}]})",
            {"object '/A'", "field 'UiButton.onClick'", "Probe.explode"}},
        BadCase{
            "call without its argument",
            R"({"objects": [{"name": "A", "button": {"onClick": [{"target": "@/A", "component": "Probe", "method": "add"}]}}]})",
            {"'Probe.add' needs an argument"}}));

TEST(Loader, RelativeReferencesAndComponentRefs) {
  testing_support::TempAssets assets;
  engine::Engine e({assets.root()});
  engine::SceneLoader loader(e.scene(), e.assets());
  // Root refers to its own child, so the reference can only resolve once Kid exists. From Kid,
  // "@../" leads back up to Root.
  loader.loadDocument(nlohmann::json::parse(R"({"objects": [
    {"name": "Root", "components": [{"type": "Probe", "id": "r", "other": "@./Kid"}],
     "children": [{"name": "Kid", "components": [{"type": "Probe", "id": "k", "other": "@../"}]}]}]})"),
                      "inline");
  auto* root = e.scene().find("Root");
  EXPECT_EQ(root->getComponent<probe::Probe>()->other.get(), root->findChild("Kid"));
  EXPECT_EQ(root->findChild("Kid")->getComponent<probe::Probe>()->other.get(), root);
}

}  // namespace
