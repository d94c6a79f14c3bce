// Scene order kept up to date through creation, destroy, re-parenting, renames, tags,
// activation and enabling: look-ups, start order and update order against a plain walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine_test_frame.h"
#include "support/temp_assets.h"

namespace {

using engine_tests::kFrame;

std::vector<const engine::Component*>& updates() {
  static std::vector<const engine::Component*> v;
  return v;
}
std::vector<const engine::Component*>& starts() {
  static std::vector<const engine::Component*> v;
  return v;
}

/// Records its starts and updates.
class Step : public engine::Component {
 public:
  bool began = false;
  void start() override {
    began = true;
    starts().push_back(this);
  }
  void update() override { updates().push_back(this); }
};
/// A second type, late updates only.
class Late : public engine::Component {
 public:
  bool began = false;
  void start() override {
    began = true;
    starts().push_back(this);
  }
  void lateUpdate() override { updates().push_back(this); }
};

bool began(const engine::Component* c) {
  if (auto* s = dynamic_cast<const Step*>(c)) return s->began;
  return static_cast<const Late*>(c)->began;
}

/// Scene order as its definition says: depth first from the roots, destroyed ones left out.
void walk(engine::GameObject* o, std::vector<engine::GameObject*>& out) {
  if (o->destroyed()) return;
  out.push_back(o);
  for (engine::GameObject* c : o->children()) walk(c, out);
}
std::vector<engine::GameObject*> plainOrder(const engine::Scene& s) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* r : s.roots()) walk(r, out);
  return out;
}

const char* const kTags[] = {"a", "b", "c"};
const char* const kNames[] = {"n0", "n1", "n2"};

/// Random changes to a scene, from outside the frame or from inside an update.
struct Mixer {
  engine::Scene& scene;
  engine::GameObject* keep = nullptr;  ///< never picked
  std::mt19937 rnd{5};
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd); }
  std::vector<engine::GameObject*> live() {
    auto v = plainOrder(scene);
    std::erase(v, keep);
    return v;
  }
  engine::GameObject* any() {
    auto v = live();
    return v.empty() ? nullptr : v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))];
  }
  void create() {
    engine::GameObject* parent = pick(3) == 0 ? nullptr : any();
    engine::GameObject& o = scene.createObject(kNames[pick(3)], parent);
    o.setTag(kTags[pick(3)]);
    for (int i = pick(3); i > 0; --i) {
      if (pick(2)) {
        o.addComponent<Step>();
      } else {
        o.addComponent<Late>();
      }
    }
  }
  void change() {
    engine::GameObject* o = any();
    if (!o) return create();
    switch (pick(8)) {
      case 0:
        return create();
      case 7: {
        // Moved (listed for the physics sync), read clean, moved again: listed twice.
        engine::Transform& t = o->transform();
        t.setLocalPosition(t.localPosition() + glm::vec3(1, 0, 0));
        (void)t.position();
        return t.setLocalPosition(t.localPosition() + glm::vec3(0, 0, 1));
      }
      case 1:
        return scene.destroy(*o);
      case 2: {
        engine::GameObject* to = pick(4) == 0 ? nullptr : any();
        return o->setParent(to, pick(2) == 0);  // cycles are refused by setParent
      }
      case 3:
        return o->setTag(kTags[pick(3)]);
      case 4:
        return o->setName(kNames[pick(3)]);
      case 5:
        return o->setActive(!o->activeSelf());
      default:
        if (!o->components().empty()) {
          auto& c = *o->components()[static_cast<std::size_t>(
              pick(static_cast<int>(o->components().size())))];
          if (pick(4) == 0) {
            o->removeComponent(c);
          } else {
            c.setEnabled(!c.enabled());
          }
        }
    }
  }
};

/// Makes changes from inside the update pass (it sits first and is never touched).
class Driver : public engine::Component {
 public:
  Mixer* mixer = nullptr;
  int perFrame = 0;
  void update() override {
    for (int i = 0; i < perFrame; ++i) mixer->change();
  }
};

bool counts(const engine::Component* c) {
  return !c->removed() && c->gameObject().activeInHierarchy();
}

void expectLookupsFollowTheOrder(engine::Scene& s) {
  const auto order = plainOrder(s);
  ASSERT_EQ(s.objectsInOrder(), order);
  // Moved transforms of removed objects are off the list (the sanitizer build reads them).
  for (const engine::Transform* t : s.movedTransforms()) {
    EXPECT_TRUE(std::find(order.begin(), order.end(), &t->gameObject()) != order.end() ||
                t->gameObject().destroyed());
  }
  for (const char* tag : kTags) {
    std::vector<engine::GameObject*> want;
    for (engine::GameObject* o : order) {
      if (o->activeInHierarchy() && o->tag() == tag) want.push_back(o);
    }
    EXPECT_EQ(s.findAllWithTag(tag).toVector(), want) << "tag " << tag;
    EXPECT_EQ(s.findWithTag(tag), want.empty() ? nullptr : want.front());
  }
  for (const char* name : kNames) {
    engine::GameObject* first = nullptr;
    for (engine::GameObject* o : order) {
      if (o->activeInHierarchy() && o->name() == name && !first) first = o;
    }
    EXPECT_EQ(s.find(name), first) << "name " << name;
  }
  std::vector<Step*> steps;
  for (engine::GameObject* o : order) {
    for (const auto& c : o->components()) {
      if (auto* st = dynamic_cast<Step*>(c.get()); st && counts(st)) steps.push_back(st);
    }
  }
  EXPECT_EQ(s.findAll<Step>().toVector(), steps);
}

/// Starts due this frame, and then the updates and late updates, all in scene order.
void expectQuietFrameInOrder(engine::Engine& e) {
  std::vector<const engine::Component*> startsDue, updatesDue, latesDue;
  for (engine::GameObject* o : plainOrder(e.scene())) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<Driver*>(c.get()) || !c->isActiveAndEnabled() || c->removed()) continue;
      if (!began(c.get())) startsDue.push_back(c.get());
      (dynamic_cast<Step*>(c.get()) ? updatesDue : latesDue).push_back(c.get());
    }
  }
  updatesDue.insert(updatesDue.end(), latesDue.begin(), latesDue.end());
  starts().clear();
  updates().clear();
  e.tick(kFrame);
  EXPECT_EQ(starts(), startsDue);
  EXPECT_EQ(updates(), updatesDue);
}

TEST(SceneOrder, StaysTheDepthFirstWalkThroughEveryKindOfChange) {
  testing_support::TempAssets assets;
  engine::Engine e({assets.root()});
  engine::Scene& s = e.scene();
  Mixer mix{s};
  Driver& driver = s.createObject("driver").addComponent<Driver>();
  driver.mixer = &mix;
  mix.keep = &driver.gameObject();
  s.setTrackMoves(true);  // as with a physics world: the moved list is kept
  for (int i = 0; i < 30; ++i) mix.create();
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Changes between frames, then from inside a pass (objects made during a frame, destroys
    // and moves while the pass walks its list), then a frame with no change at all.
    for (int i = 0; i < 6; ++i) mix.change();
    expectLookupsFollowTheOrder(s);
    driver.perFrame = 6;
    e.tick(kFrame);
    driver.perFrame = 0;
    expectLookupsFollowTheOrder(s);
    expectQuietFrameInOrder(e);
    if (HasFailure()) return;
    if (round % 3 == 0) s.clearMoved();  // as a physics sync would, now and then
    // Keep the scene from filling up or emptying out.
    while (mix.live().size() > 60) s.destroy(*mix.live().back());
    while (mix.live().size() < 15) mix.create();
  }
}

TEST(SceneOrder, NewAndMovedObjectsGoAfterTheirParentsSubtree) {
  testing_support::TempAssets assets;
  engine::Engine e({assets.root()});
  engine::Scene& s = e.scene();
  engine::GameObject& a = s.createObject("A");
  engine::GameObject& a1 = s.createObject("A1", &a);
  engine::GameObject& a11 = s.createObject("A11", &a1);
  engine::GameObject& b = s.createObject("B");
  engine::GameObject& a2 = s.createObject("A2", &a);  // after A's subtree, before B
  using Order = std::vector<engine::GameObject*>;
  EXPECT_EQ(s.objectsInOrder(), (Order{&a, &a1, &a11, &a2, &b}));
  a1.setParent(&b);  // the subtree moves as a block, to the end of B's children
  EXPECT_EQ(s.objectsInOrder(), (Order{&a, &a2, &b, &a1, &a11}));
  a2.setParent(nullptr);  // a new root goes last
  EXPECT_EQ(s.objectsInOrder(), (Order{&a, &b, &a1, &a11, &a2}));
  s.destroy(a1);
  EXPECT_EQ(s.objectsInOrder(), (Order{&a, &b, &a2})) << "destroyed ones leave at once";
  engine::GameObject& b2 = s.createObject("B2", &b);
  EXPECT_EQ(s.objectsInOrder(), (Order{&a, &b, &b2, &a2}));
  e.tick(kFrame);
  EXPECT_EQ(s.objectsInOrder(), (Order{&a, &b, &b2, &a2}));
}

}  // namespace
