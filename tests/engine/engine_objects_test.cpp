// Object ids, component references, component removal and the onEnable/onDisable calls.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include <algorithm>
#include <functional>

#include "engine/data/registry.h"
#include "engine/engine.h"
#include "engine_test_frame.h"
#include "support/temp_assets.h"

namespace {

using engine_tests::kFrame;

// Drives a real engine over temporary assets and compares what happens to its objects and
// components with exact expectations. Tracer components append their lifecycle calls to one shared
// journal; take() returns and empties it, so each comparison covers only the calls since the last
// one. Tests change the scene, run frames with tick() where needed and then compare, because some
// effects come at once and others wait for the frame. Registering Tracer at the end lets JSON
// scenes create it by type name.
std::vector<std::string>& calls() {
  static std::vector<std::string> j;
  return j;
}

/// Records every lifecycle call as "id:event".
class Tracer : public engine::Component {
 public:
  explicit Tracer(std::string id = "t") : id(std::move(id)) {}
  std::string id;
  void awake() override { calls().push_back(id + ":awake"); }
  void onEnable() override { calls().push_back(id + ":enable"); }
  void start() override { calls().push_back(id + ":start"); }
  void update() override { calls().push_back(id + ":update"); }
  void onDisable() override { calls().push_back(id + ":disable"); }
  void onDestroy() override { calls().push_back(id + ":destroy"); }
  // Lets scene files set the id. Tests that load scenes expect entries such as "a:awake", so the
  // field has to be filled in before awake runs.
  static void reflect(engine::Reflect<Tracer>& r) { r.field("id", &Tracer::id); }
};

// Records nothing, so it can sit beside a Tracer without adding to the journal.
class Other : public engine::Component {};

std::vector<std::string> take() {
  auto j = calls();
  calls().clear();
  return j;
}

class Objects : public ::testing::Test {
 protected:
  // The journal is static and outlives the fixture, so entries left by one test would otherwise
  // show up in the next.
  void SetUp() override { calls().clear(); }
  testing_support::TempAssets assets;
  // Must stay declared after assets: members are built in order and destroyed in reverse, so the
  // asset folder exists before the engine and outlasts it.
  engine::Engine e{{assets.root()}};
  engine::Scene& scene() { return e.scene(); }
};

using Calls = std::vector<std::string>;

TEST_F(Objects, IdsAreUniqueAcrossScenesAndFoundUntilDestroyed) {
  // Kept through the scene change below, so an id from the first scene that turns up again in the
  // second fails the insert.
  std::unordered_set<engine::ObjectId> seen;
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 50; ++i) {
    engine::GameObject& o = scene().createObject("o" + std::to_string(i));
    EXPECT_TRUE(seen.insert(o.id()).second) << "id handed out twice";
    EXPECT_LT(o.id(), engine::kFirstNetworkId) << "ordinary ids stay below the network range";
    made.push_back(&o);
  }
  for (engine::GameObject* o : made) EXPECT_EQ(scene().findById(o->id()), o);
  // Copied before the destroy, so the later look-ups do not have to read the object itself.
  const engine::ObjectId gone = made[3]->id();
  scene().destroy(*made[3]);
  EXPECT_EQ(scene().findById(gone), nullptr) << "gone at once, like its refs";
  e.tick(kFrame);
  EXPECT_EQ(scene().findById(gone), nullptr);
  EXPECT_EQ(scene().findById(made[4]->id()), made[4]);
  EXPECT_EQ(scene().findById(0), nullptr);

  // Taken before the load replaces the scene; the pointers in made are not used after that.
  const engine::ObjectId kept = made[4]->id();
  // A scene change (and its trial build) never hands out an id again.
  assets.scene("next",
               R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})");
  ASSERT_TRUE(e.loadSceneNow("next"));
  for (engine::GameObject* o : scene().objectsInOrder()) {
    EXPECT_TRUE(seen.insert(o->id()).second) << o->path() << " reused an id";
    EXPECT_EQ(scene().findById(o->id()), o);
  }
  EXPECT_EQ(scene().findById(kept), nullptr) << "replaced by the scene change";
}

TEST_F(Objects, NetworkIdsComeOnlyFromTheirOwnCalls) {
  assets.prefab("crate", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
  const engine::ObjectId reserved = scene().reserveNetworkId();
  EXPECT_GE(reserved, engine::kFirstNetworkId);
  // The counter moves on although no object has used the first reserved id yet.
  EXPECT_GT(scene().reserveNetworkId(), reserved);

  engine::GameObject* crate = scene().instantiateWithId("crate", reserved, {1, 2, 3});
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->id(), reserved);
  EXPECT_EQ(scene().findById(reserved), crate);
  // Only the root of the prefab gets the requested id.
  EXPECT_LT(crate->findChild("Lid")->id(), engine::kFirstNetworkId) << "children: ordinary ids";
  EXPECT_EQ(crate->transform().position(), glm::vec3(1, 2, 3));
  // Ordinary creation right after does not enter the range.
  EXPECT_LT(scene().instantiate("crate", {0, 0, 0})->id(), engine::kFirstNetworkId);

  // Refused: a taken id, an ordinary id, an unknown prefab (the id is not left behind).
  EXPECT_EQ(scene().instantiateWithId("crate", reserved, {0, 0, 0}), nullptr);
  EXPECT_EQ(scene().instantiateWithId("crate", 5, {0, 0, 0}), nullptr);
  // No object holds this id and it lies in the network range, so the unknown prefab is the only
  // reason left to refuse.
  const engine::ObjectId next = reserved + 100;
  EXPECT_EQ(scene().instantiateWithId("no such prefab", next, {0, 0, 0}), nullptr);
  // Would receive the id in next if the refused call had left it pending for the following
  // creation.
  EXPECT_LT(scene().createObject("plain").id(), engine::kFirstNetworkId);
  EXPECT_EQ(scene().findById(next), nullptr);
  // Once the object is gone its network id can be given again (the host decides).
  scene().destroy(*crate);
  // The id is given again only after a full frame, so this test does not settle whether it is free
  // between destroy and tick.
  e.tick(kFrame);
  EXPECT_NE(scene().instantiateWithId("crate", reserved, {0, 0, 0}), nullptr);
}

TEST_F(Objects, ComponentRefsReadNullAfterRemovalOrDestroy) {
  engine::GameObject& o = scene().createObject("holder");
  Tracer& a = o.addComponent<Tracer>("a");
  Other& b = o.addComponent<Other>();
  engine::ComponentRef<Tracer> ra(&a);
  engine::Ref<Other> rb(&b);  // the older name still works
  engine::ComponentRef<Tracer> empty;
  EXPECT_EQ(ra.get(), &a);
  EXPECT_EQ(ra.object().get(), &o);
  // Tells a ref that was never set from one that lost its component: get() is null for both, but
  // only the second is gone.
  EXPECT_FALSE(empty.gone());
  EXPECT_EQ(empty.get(), nullptr);

  EXPECT_TRUE(o.removeComponent(a));
  EXPECT_EQ(ra.get(), nullptr) << "null from the moment of removal";
  EXPECT_TRUE(ra.gone());
  EXPECT_FALSE(ra.object());
  EXPECT_EQ(o.getComponent<Tracer>(), nullptr) << "look-ups skip it at once";
  EXPECT_EQ(scene().findFirst<Tracer>(), nullptr);
  // Reading a is still valid here because a removed component stays in memory until the end of the
  // frame. After the tick below the reference dangles.
  EXPECT_EQ(engine::ComponentRef<Tracer>(&a).get(), nullptr) << "no new refs to it either";
  EXPECT_FALSE(o.removeComponent(a)) << "removed once";
  EXPECT_EQ(rb.get(), &b) << "the sibling is untouched";
  e.tick(kFrame);
  // Of the two components only b is left.
  EXPECT_EQ(o.components().size(), 1u) << "deleted at the end of the frame";
  EXPECT_EQ(ra.get(), nullptr);

  scene().destroy(o);
  EXPECT_EQ(rb.get(), nullptr) << "a destroyed object's components read as gone at once";
  e.tick(kFrame);
  // From here only the ref may be asked; o and b must not be touched after the tick.
  EXPECT_TRUE(rb.gone());
}

/// Removes its target in its update.
class Remover : public engine::Component {
 public:
  // Typed on the base class so it can point at any component. It reads null once the target is
  // removed, so update removes it once and does nothing in later frames.
  engine::ComponentRef<engine::Component> target;
  void update() override {
    if (target) gameObject().removeComponent(*target);
  }
};

TEST_F(Objects, RemovalMidPassSkipsTheComponentAtOnceAndDeletesItAtTheEnd) {
  engine::GameObject& o = scene().createObject("o");
  o.addComponent<Tracer>("first");
  Remover& remover = o.addComponent<Remover>();
  Tracer& victim = o.addComponent<Tracer>("victim");
  o.addComponent<Tracer>("last");
  // Runs with no target set, which gets the awake, enable and start calls out of the way before
  // the frame under test.
  e.tick(kFrame);
  take();
  remover.target = &victim;  // still ahead of the remover in this frame's pass
  e.tick(kFrame);
  // The victim's disable lands between the two updates because it happens inside the remover's own
  // update. Its destroy waits until the pass is over, and "last" is still updated although the
  // list lost an entry before it.
  EXPECT_EQ(take(), (Calls{"first:update", "victim:disable", "last:update", "victim:destroy"}));
  // Four components were added; first, the remover and last remain.
  EXPECT_EQ(o.components().size(), 3u);
  e.tick(kFrame);
  EXPECT_EQ(take(), (Calls{"first:update", "last:update"}));
}

TEST_F(Objects, TemplateRemoveTakesTheFirstOfThatType) {
  engine::GameObject& o = scene().createObject("o");
  Tracer& one = o.addComponent<Tracer>("one");
  o.addComponent<Tracer>("two");
  // Drops the awake and enable entries. No frame has run, so neither tracer has started yet.
  take();
  EXPECT_TRUE(o.removeComponent<Tracer>());
  EXPECT_EQ(take(), (Calls{"one:disable"}));
  EXPECT_EQ(o.getComponent<Tracer>()->id, "two");
  // The object never had an Other, so there is nothing to remove and the answer is false.
  EXPECT_FALSE(o.removeComponent<Other>());
  e.tick(kFrame);
  Calls got = take();
  EXPECT_EQ(got.front(), "two:start") << "the removed one never starts";
  // The removed tracer still gets its onDestroy, although it never started.
  EXPECT_EQ(got.back(), "one:destroy");
  (void)one;
}

// The order table: which calls each change brings, in order.
struct OrderCase {
  const char* what;
  // Runs after the setup calls have been taken from the journal, so expected lists only what this
  // function causes.
  std::function<void(engine::Engine&, engine::GameObject& parent, engine::GameObject& child,
                     Tracer& t)>
      act;
  Calls expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.what;
}

// Uses WithParamInterface because Objects already derives from ::testing::Test; TestWithParam
// would add a second Test base.
class EnableOrder : public Objects, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EnableOrder, CallsComeInTheDocumentedOrder) {
  // A parent with a child holding the tracer, both active, one frame run (started).
  engine::GameObject& parent = scene().createObject("parent");
  engine::GameObject& child = scene().createObject("child", &parent);
  Tracer& t = child.addComponent<Tracer>("t");
  e.tick(kFrame);
  // An ASSERT, since the expected lists mean nothing unless the tracer has already started and the
  // journal is empty.
  ASSERT_EQ(take(), (Calls{"t:awake", "t:enable", "t:start", "t:update"}));
  GetParam().act(e, parent, child, t);
  EXPECT_EQ(take(), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnableOrder,
    ::testing::Values(OrderCase{"disable, frame, enable, frame",
                                [](engine::Engine& e, auto&, auto&, Tracer& t) {
                                  t.setEnabled(false);
                                  // Adds nothing to the journal, as a disabled component is not
                                  // updated.
                                  e.tick(kFrame);
                                  t.setEnabled(true);
                                  // Brings only an update: start runs once in a component's life,
                                  // not after each enable.
                                  e.tick(kFrame);
                                },
                                {"t:disable", "t:enable", "t:update"}},
                      OrderCase{"disabling twice calls once",
                                [](engine::Engine&, auto&, auto&, Tracer& t) {
                                  t.setEnabled(false);
                                  // The state does not change, so there is no second call.
                                  t.setEnabled(false);
                                },
                                {"t:disable"}},
                      OrderCase{"parent hidden then shown",
                                [](engine::Engine& e, engine::GameObject& p, auto&, Tracer&) {
                                  // The tracer's own enabled flag stays true; it is disabled only
                                  // because an ancestor is inactive.
                                  p.setActive(false);
                                  e.tick(kFrame);
                                  p.setActive(true);
                                },
                                {"t:disable", "t:enable"}},
                      OrderCase{"disabled while hidden: no calls, none when shown",
                                [](engine::Engine&, engine::GameObject& p, auto&, Tracer& t) {
                                  p.setActive(false);
                                  // The tracer already counts as off, so clearing its own flag
                                  // makes no call. That flag then keeps it off when the parent is
                                  // shown again.
                                  t.setEnabled(false);
                                  p.setActive(true);
                                },
                                {"t:disable"}},
                      OrderCase{"destroy: disable at once, destroy at the end of the frame",
                                [](engine::Engine& e, engine::GameObject& p, auto&, Tracer&) {
                                  e.scene().destroy(p);
                                  // A marker in the journal that separates calls made at once from
                                  // those made during the tick.
                                  calls().push_back("(end of frame)");
                                  e.tick(kFrame);
                                },
                                {"t:disable", "(end of frame)", "t:destroy"}},
                      OrderCase{"remove: disable at once, destroy at the end of the frame",
                                [](engine::Engine& e, auto&, engine::GameObject& c, Tracer& t) {
                                  // The child object stays and only its component goes, yet the
                                  // calls are the same as for a destroyed object.
                                  c.removeComponent(t);
                                  calls().push_back("(end of frame)");
                                  e.tick(kFrame);
                                },
                                {"t:disable", "(end of frame)", "t:destroy"}},
                      OrderCase{"removing a disabled one: only destroy",
                                [](engine::Engine& e, auto&, engine::GameObject& c, Tracer& t) {
                                  t.setEnabled(false);
                                  // onDisable has already been called for setEnabled(false), so
                                  // removal does not repeat it.
                                  c.removeComponent(t);
                                  e.tick(kFrame);
                                },
                                {"t:disable", "t:destroy"}},
                      OrderCase{"moved under a hidden parent and back",
                                [](engine::Engine& e, engine::GameObject&, engine::GameObject& c,
                                   Tracer&) {
                                  engine::GameObject& hidden = e.scene().createObject("hidden");
                                  hidden.setActive(false);
                                  // The child's own active flag is never changed; its new ancestor
                                  // alone turns the tracer off.
                                  c.setParent(&hidden);
                                  // A null parent makes the child a root, with no hidden ancestor
                                  // left, so the tracer is enabled again.
                                  c.setParent(nullptr);
                                },
                                {"t:disable", "t:enable"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Objects, CreationOrderAwakeEnableThenStart) {
  assets.scene("s", R"({"objects": [
    {"name": "A", "components": [{"type": "Tracer", "id": "a"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Tracer", "id": "h"}]},
    {"name": "B", "components": [{"type": "Tracer", "id": "b"}, {"type": "Tracer", "id": "off",
                                  "enabled": false}]}
  ]})");
  ASSERT_TRUE(e.loadSceneNow("s"));
  // Every awake of the batch first, then onEnable for the active and enabled ones.
  EXPECT_EQ(take(), (Calls{"a:awake", "h:awake", "b:awake", "off:awake", "a:enable", "b:enable"}));
  // All starts come before the first update. "h" and "off" are awake but not in effect, so they
  // get neither call.
  e.tick(kFrame);
  EXPECT_EQ(take(), (Calls{"a:start", "b:start", "a:update", "b:update"}));
  // The path look-up reaches an inactive object, which is what makes it possible to show it again.
  scene().findByPath("/Hidden")->setActive(true);
  // Index 1 is "off", the second component listed for B in the scene.
  scene().findByPath("/B")->components()[1]->setEnabled(true);
  EXPECT_EQ(take(), (Calls{"h:enable", "off:enable"})) << "enable at once, start next frame";
  e.tick(kFrame);
  // Only the two newcomers start. Updates follow scene order rather than the order of enabling, so
  // "h" comes between "a" and "b".
  EXPECT_EQ(take(),
            (Calls{"h:start", "off:start", "a:update", "h:update", "b:update", "off:update"}));
  // A code-made component on a hidden object: awake now, enable when shown.
  engine::GameObject& later = scene().createObject("later");
  later.setActive(false);
  later.addComponent<Tracer>("late");
  EXPECT_EQ(take(), (Calls{"late:awake"}));
  later.setActive(true);
  EXPECT_EQ(take(), (Calls{"late:enable"}));
}

TEST_F(Objects, ATrialBuildWakesAndEnablesNothing) {
  assets.scene("s",
               R"({"objects": [{"name": "A", "components": [{"type": "Tracer", "id": "a"}]}]})");
  // The valid object A comes before the faulty B, so a load that woke objects while building them
  // would record "x:awake".
  assets.scene("bad", R"({"objects": [{"name": "A", "components": [{"type": "Tracer", "id": "x"}]},
                                       {"name": "B", "components": [{"type": "NoSuchType"}]}]})");
  ASSERT_TRUE(e.loadSceneNow("s"));
  take();
  EXPECT_FALSE(e.loadSceneNow("bad"));
  // Also shows that the running scene was left alone: a replaced "a" would have recorded its
  // disable.
  EXPECT_TRUE(take().empty());
}

}  // namespace

// The quoted name is the one used as "type" in the scene JSON above, so the two must change
// together.
QUILL_COMPONENT_AS(Tracer, "Tracer", Tracer);
