// Cached world transforms: dirty marking through the subtree, and results equal to the
// uncached walk up the parent chain, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/transform_chain.h"

namespace {

// Compares the engine's cached world transforms with engine::chain, which works out the same
// values without the cache. The fixture builds parent chains in a live scene; each test changes a
// local or world value, looks at the dirty flags and then reads. Reading cleans a transform, so a
// flag has to be checked before the read that clears it. Results are compared byte by byte, which
// tells -0 from +0 where == would not.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class Transforms : public ::testing::Test {
 protected:
  engine::Engine e{engine::EngineConfig{}};
  /// A chain root -> ... -> leaf of `depth` objects, plus a side child of the root.
  std::vector<engine::GameObject*> chain(int depth) {
    std::vector<engine::GameObject*> out;
    engine::GameObject* parent = nullptr;
    // On the first pass parent is null, so n0 becomes a root; each later object hangs below the
    // one before it. A depth of 3 gives n0 -> n1 -> n2.
    for (int i = 0; i < depth; ++i) {
      parent = &e.scene().createObject("n" + std::to_string(i), parent);
      out.push_back(parent);
    }
    return out;
  }
  // The reads in here clean the transform, so check worldDirty() before calling this.
  void expectMatchesChain(const engine::Transform& t) {
    EXPECT_TRUE(sameBits(t.position(), engine::chain::position(t))) << t.gameObject().path();
    EXPECT_TRUE(sameBits(t.rotation(), engine::chain::rotation(t))) << t.gameObject().path();
    EXPECT_TRUE(sameBits(t.lossyScale(), engine::chain::lossyScale(t)));
    EXPECT_TRUE(sameBits(t.localToWorld(), engine::chain::localToWorld(t)));
  }
};

TEST_F(Transforms, MovingAParentDirtiesItsWholeSubtreeAndReadsCleanTheChain) {
  auto c = chain(4);
  engine::GameObject& side = e.scene().createObject("side", c[1]);
  // Reading every transform first gives a known clean state; otherwise flags left from creation
  // could pass for the effect of the move.
  for (auto* o : c) o->transform().position();
  side.transform().position();
  for (auto* o : c) EXPECT_FALSE(o->transform().worldDirty());

  c[1]->transform().setLocalPosition({0, 5, 0});
  EXPECT_FALSE(c[0]->transform().worldDirty()) << "above the move: untouched";
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(c[i]->transform().worldDirty()) << i;
  EXPECT_TRUE(side.transform().worldDirty());
  // Reading the leaf recomputes its chain only; the side branch stays dirty.
  EXPECT_EQ(c[3]->transform().position(), glm::vec3(0, 5, 0));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(c[i]->transform().worldDirty()) << i;
  EXPECT_TRUE(side.transform().worldDirty());
  // A second move while the leaf is still dirty from the first is not lost.
  c[2]->transform().setLocalPosition({1, 0, 0});
  // c[3] is already dirty when this second move arrives. Both must show in its position: x = 1
  // from c[2] and y = 7 from c[1].
  c[1]->transform().setLocalPosition({0, 7, 0});
  EXPECT_EQ(c[3]->transform().position(), glm::vec3(1, 7, 0));
  // side hangs from c[1], so it gets the 7 but not the x offset of c[2].
  EXPECT_EQ(side.transform().position(), glm::vec3(0, 7, 0));
}

TEST_F(Transforms, OnlyAChangeOfBitsMarksTheSubtreeMoved) {
  auto c = chain(3);
  e.scene().setTrackMoves(true);
  struct Case {
    const char* what;
    std::function<void(engine::Transform&)> set;
    bool moves;
  };
  const Case cases[] = {
      {"same position",
       [](auto& t) {
         t.setLocalPosition({0, 2, 0});
       },
       false},
      {"same rotation", [](auto& t) { t.setLocalRotation(t.localRotation()); }, false},
      {"same scale",
       [](auto& t) {
         t.setLocalScale({1, 1, 1});
       },
       false},
      {"same world position", [](auto& t) { t.setPosition(t.position()); }, false},
      {"-0 for +0",
       [](auto& t) {
         // -0.0f == 0.0f holds for floats, yet the bits differ. A change test written with ==
         // would skip this write and leave the child's cache unequal to the uncached walk.
         t.setLocalPosition({-0.0f, 2, 0});
       },
       true},
      {"another rotation",
       [](auto& t) {
         t.rotate({0, 10, 0});
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    engine::Transform& t = c[1]->transform();
    // Resetting the position also undoes what the "-0" case left behind. The order matters: set,
    // read to clean, then clear the moved list, or the reset itself would be counted as a move.
    t.setLocalPosition({0, 2, 0});
    for (auto* o : c) o->transform().position();  // all clean
    e.scene().clearMoved();
    k.set(t);
    EXPECT_EQ(c[2]->transform().worldDirty(), k.moves);
    // A move lists c[1] and its child c[2], which makes two; the root above them is not listed.
    EXPECT_EQ(e.scene().movedTransforms().size(), k.moves ? 2u : 0u) << "it and its child";
    expectMatchesChain(c[2]->transform());
  }
}

TEST_F(Transforms, ReparentingMovesTheSubtree) {
  auto a = chain(2);
  engine::GameObject& b = e.scene().createObject("b");
  b.transform().setLocalPosition({10, 0, 0});
  a[1]->transform().setLocalPosition({1, 0, 0});
  EXPECT_EQ(a[1]->transform().position(), glm::vec3(1, 0, 0));
  a[0]->setParent(&b, /*keepWorld=*/false);
  EXPECT_TRUE(a[1]->transform().worldDirty());
  // Without keepWorld the local values stay as they are, so the new parent's offset is added: 10 +
  // 0 + 1 = 11.
  EXPECT_EQ(a[1]->transform().position(), glm::vec3(11, 0, 0));
  a[0]->setParent(nullptr, /*keepWorld=*/true);
  // With keepWorld the local values of a[0] are worked out afresh to hold the world position at
  // 11. That arithmetic may round, hence a tolerance here and not an exact match.
  EXPECT_NEAR(a[1]->transform().position().x, 11.0f, 1e-5f);
}

TEST_F(Transforms, CachedValuesEqualTheUncachedWalkBitForBit) {
  // A fixed seed repeats the same run of edits, so a failing round can be reproduced.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f);
  // Scales stay well above zero because setPosition has to undo the parents' scale, which is
  // impossible for a scale of 0.
  std::uniform_real_distribution<float> s(0.2f, 2.5f);
  auto c = chain(6);
  std::vector<engine::GameObject*> all = c;
  // The branch leaves the chain at c[2] and twig sits below it, so an edit further down the chain
  // must leave these two alone while one at c[2] or above reaches them.
  all.push_back(&e.scene().createObject("branch", c[2]));
  all.push_back(&e.scene().createObject("twig", all.back()));
  for (int round = 0; round < 300; ++round) {
    engine::Transform& t = all[rng() % all.size()]->transform();
    switch (rng() % 6) {
      case 0:
        t.setLocalPosition({u(rng), u(rng), u(rng)});
        break;
      case 1:
        // Four random numbers are not a rotation until they are scaled to unit length.
        t.setLocalRotation(glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng))));
        break;
      case 2:
        t.setLocalScale({s(rng), s(rng), s(rng)});
        break;
      case 3:
        t.setPosition({u(rng), u(rng), u(rng)});
        break;
      case 4:
        t.rotate({u(rng) * 30, u(rng) * 30, 0});
        break;
      default:
        t.translate({u(rng), 0, u(rng)}, true);
        break;
    }
    // Read a few (not all) so that dirty and clean parts mix between rounds.
    for (int k = 0; k < 3; ++k) expectMatchesChain(all[rng() % all.size()]->transform());
  }
  // The last pass covers all eight objects, so one that the random picks passed over in the final
  // rounds is still compared.
  for (auto* o : all) expectMatchesChain(o->transform());
}

}  // namespace
