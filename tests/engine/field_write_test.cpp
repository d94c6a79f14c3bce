// Fields read back: each writer produces the form its reader takes, usage flags are kept, and
// calls naming a type nobody registered are reported.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "probe.h"
#include "support/scene_context.h"

namespace {

using nlohmann::json;

using testing_support::SceneContext;

// Checks the field writers and readers against each other, then how components are found by type
// name. A value goes to JSON through written and comes back through readBack, which needs a live
// scene because references are stored as object paths and resolved there. Further tests cover
// references to destroyed objects, usage flags in a separate registry, and button calls whose type
// names are unknown, which show up in the log.
template <class T>
json written(const T& v) {
  json j;
  engine::writeField(v, j);
  return j;
}

// Starts from an empty T, so whatever the result holds came from the JSON and not from the value
// that was written.
template <class T>
T readBack(const json& j, engine::Scene& scene) {
  SceneContext ctx(scene);
  T v{};
  engine::readField(j, v, ctx);
  return v;
}

TEST(FieldWrite, WritesTheFormsTheReadersTake) {
  engine::Engine e({});
  engine::GameObject& hud = e.scene().createObject("HUD");
  engine::GameObject& gold = e.scene().createObject("Gold", &hud);
  auto& label = gold.addComponent<engine::UiText>();
  auto& button = hud.addComponent<engine::UiButton>();

  EXPECT_EQ(written(true), json(true));
  EXPECT_EQ(written(-7), json(-7));
  // Widened to double, 0.1f is 0.10000000149..., so a plain conversion would dump those digits.
  // The writer has to pick the short decimal that still reads back as the same float.
  EXPECT_EQ(written(0.1f).dump(), "0.1") << "floats in their shortest exact form";
  EXPECT_EQ(readBack<float>(written(0.1f), e.scene()), 0.1f);
  EXPECT_EQ(written(std::string("Gold Mine")), json("Gold Mine"));
  // Comparing the dumped text matters: as JSON values 0 and 0.0 are equal, so == would not notice
  // whole numbers written as integers.
  EXPECT_EQ(written(glm::vec3(1.5f, 0, -2)).dump(), "[1.5,0.0,-2.0]");
  EXPECT_EQ(written(glm::vec2(0.25f, 3)).dump(), "[0.25,3.0]");

  // Colours: hex when every channel is a whole byte, the list otherwise.
  engine::Color hex = *engine::Color::parseHex("#d8b23a");
  // An opaque colour is written with six digits; the next check shows alpha being added only when
  // it is not full.
  EXPECT_EQ(written(hex), json("#d8b23a"));
  EXPECT_EQ(written(*engine::Color::parseHex("#d8b23a80")), json("#d8b23a80"));
  // 0.3 * 255 = 76.5 is not a whole byte, so hex would lose precision and the list form is used,
  // with alpha written even at 1.
  engine::Color odd{0.3f, 0.5f, 1.0f, 1.0f};
  EXPECT_EQ(written(odd).dump(), "[0.3,0.5,1.0,1.0]");
  EXPECT_EQ(readBack<engine::Color>(written(odd), e.scene()), odd);
  EXPECT_EQ(readBack<engine::Color>(written(hex), e.scene()), hex);

  // References: absolute paths, null when empty.
  EXPECT_EQ(written(engine::ObjectRef(&gold)), json("@/HUD/Gold"));
  EXPECT_EQ(written(engine::ObjectRef()), json(nullptr));
  EXPECT_EQ(readBack<engine::ObjectRef>(written(engine::ObjectRef(&gold)), e.scene()).get(), &gold);
  EXPECT_EQ(written(engine::Ref<engine::UiText>(&label)), json("@/HUD/Gold"));
  // The JSON names only the object; which component to fetch from Gold comes from the template
  // argument.
  EXPECT_EQ(readBack<engine::Ref<engine::UiText>>(json("@/HUD/Gold"), e.scene()).get(), &label);
  EXPECT_EQ(written(engine::Ref<engine::UiText>()), json(nullptr));

  // The list is unsorted on purpose, to show that element order is kept.
  EXPECT_EQ(written(std::vector<int>{3, 1, 2}), json::parse("[3,1,2]"));
  EXPECT_EQ(written(std::vector<std::string>{}), json::array());

  engine::BoundCall call{engine::ObjectRef(&hud), "UiButton", "press", std::nullopt};
  json callJson = written(call);
  // The expected object has exactly three keys, so an absent argument is left out and not written
  // as null.
  EXPECT_EQ(callJson, json::parse(R"({"target": "@/HUD", "component": "UiButton",
                                      "method": "press"})"));
  auto back = readBack<engine::BoundCall>(callJson, e.scene());
  EXPECT_EQ(back.target.get(), &hud);
  EXPECT_EQ(back.method, "press");
  EXPECT_FALSE(back.argument);
  (void)button;
}

TEST(FieldWrite, GoneObjectsWriteAsNull) {
  engine::Engine e({});
  engine::GameObject& a = e.scene().createObject("A");
  auto& text = a.addComponent<engine::UiText>();
  engine::ObjectRef ref(&a);
  engine::Ref<engine::UiText> textRef(&text);
  // No tick follows, so both references have to count as empty right after destroy. From here on
  // only the references are used, not a or text.
  e.scene().destroy(a);
  EXPECT_EQ(written(ref), json(nullptr));
  EXPECT_EQ(written(textRef), json(nullptr));
}

struct Flagged : engine::Component {
  int hp = 20;
  std::string name = "Hero";
  float speed = 2;
};

void reflectFlagged(engine::Reflect<Flagged>& r) {
  using engine::FieldUsage;
  // One field for each way of giving usage: a set without Scene, nothing at all, and Scene alone.
  r.field("hp", &Flagged::hp, FieldUsage::Save | FieldUsage::Net | FieldUsage::Edit)
      .field("name", &Flagged::name)
      .field("speed", &Flagged::speed, FieldUsage::Scene);
}

TEST(FieldWrite, RegisteredFieldsKeepTheirUsageAndReadBack) {
  // A local registry keeps this test type out of the global one, which other tests walk in full.
  // The type and field pointers below point into it and must not outlive it.
  engine::ComponentRegistry registry;
  const engine::ComponentType& t = registry.add<Flagged>("Flagged", &reflectFlagged);
  using engine::FieldUsage;
  const engine::FieldInfo* hp = t.field("hp");
  ASSERT_NE(hp, nullptr);
  EXPECT_TRUE(hp->has(FieldUsage::Save));
  EXPECT_TRUE(hp->has(FieldUsage::Net));
  EXPECT_FALSE(hp->has(FieldUsage::Scene));
  EXPECT_EQ(t.field("name")->usage, FieldUsage::Scene | FieldUsage::Edit) << "the default";
  EXPECT_FALSE(t.field("speed")->has(FieldUsage::Edit));

  // The component sits on the stack with no object or scene; writing a field needs only the
  // instance.
  Flagged f;
  f.hp = 17;
  EXPECT_EQ(hp->write(f), json(17));
  EXPECT_EQ(t.field("name")->write(f), json("Hero"));
}

TEST(UnregisteredCalls, AreLoggedOncePerTypeName) {
  engine::Engine e({});
  engine::GameObject& target = e.scene().createObject("Speaker");
  engine::GameObject& panel = e.scene().createObject("Panel");
  auto& button = panel.addComponent<engine::UiButton>();
  // Calls built in code skip the loader's check, as game code's calls by name do.
  button.onClick = {{engine::ObjectRef(&target), "NoSuchPlayerA", "play", std::nullopt},
                    {engine::ObjectRef(&target), "NoSuchPlayerA", "stop", std::nullopt},
                    {engine::ObjectRef(&target), "NoSuchPlayerB", "play", std::nullopt}};
  engine::LogCapture log;
  // press() returns true although none of the three calls can find its component, so the result
  // does not tell whether the calls arrived.
  EXPECT_TRUE(button.press());
  // Repeats must stay silent: over both presses and the direct look-up below, NoSuchPlayerA is
  // asked for five times and may be logged once.
  EXPECT_TRUE(button.press());
  EXPECT_EQ(engine::findCallTarget(target, "NoSuchPlayerA", "play", engine::CallSearch::Object),
            nullptr);
  int a = 0, b = 0;
  for (const std::string& line : log.lines()) {
    if (line == "call to unregistered component type 'NoSuchPlayerA' (operation 'play')") ++a;
    if (line == "call to unregistered component type 'NoSuchPlayerB' (operation 'play')") ++b;
    // The first call's operation is the one reported. 'stop' names the same type later, so it must
    // not get a line of its own.
    EXPECT_EQ(line.find("'NoSuchPlayerA' (operation 'stop')"), std::string::npos)
        << "one line per type name: " << line;
  }
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST(UnregisteredCalls, RegisteredTypesAreFoundQuietly) {
  engine::Engine e({});
  engine::GameObject& parent = e.scene().createObject("Parent");
  engine::GameObject& child = e.scene().createObject("Child", &parent);
  auto& p = child.addComponent<probe::Probe>();
  engine::LogCapture log;
  using engine::CallSearch;
  // Probe is a registered type that is merely absent from this object, which gives null without a
  // log line.
  EXPECT_EQ(engine::findCallTarget(parent, "Probe", "x", CallSearch::Object), nullptr);
  // Probe has no method "x" and is still returned: the look-up matches the type and leaves the
  // method name unchecked.
  EXPECT_EQ(engine::findCallTarget(parent, "Probe", "x", CallSearch::ObjectAndChildren), &p);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
