// What of the frame's batches reaches the GPU: copies, culling and drawing order.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/draw_lists.h"

namespace app::desktop {
namespace {

/// A camera at z = -20 looking along +Z at a 20 x 20 view.
glm::mat4 viewProjection() {
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0, 0, -20), glm::vec3(0), glm::vec3(0, 1, 0));
  // The box spans x and y from -10 to 10 and, with the eye at z = -20, world z from -19.9 to 80,
  // so the depths used below are all in view and only x or y can put a shape outside.
  return glm::orthoLH(-10.0f, 10.0f, -10.0f, 10.0f, 0.1f, 100.0f) * view;
}

ShapeInstance at(glm::vec3 position, float alpha = 1.0f) {
  return {glm::translate(glm::mat4(1.0f), position), glm::vec4(0.5f, 0.5f, 0.5f, alpha), 0.0f,
          0.0f};
}

// The matrix is column-major, so the translation sits in its fourth column.
float xOf(const ShapeInstance& i) {
  return i.model[3].x;
}
float zOf(const ShapeInstance& i) {
  return i.model[3].z;
}

TEST(DrawLists, OpaqueCopiesAreDrawnOnceAndTranslucentCopiesEveryTime) {
  SceneBatches batches;
  // The two opaque copies collapse into one, while both half-transparent ones stay because each
  // blends over the last: 1 + 2 = 3.
  batches.byKind[0] = {at({1, 0, 0}), at({1, 0, 0}), at({1, 0, 0}, 0.5f), at({1, 0, 0}, 0.5f)};
  DrawLists lists;
  buildDrawLists(batches, viewProjection(), true, lists);
  EXPECT_EQ(lists.byKind[0].size(), 3u);
  EXPECT_EQ(lists.seen[0], 3u);
}

TEST(DrawLists, ShapesOutOfViewOnlyCastShadows) {
  SceneBatches batches;
  batches.byKind[1] = {at({50, 0, 0}), at({2, 0, 0}), at({0, 40, 0})};
  DrawLists lists;
  buildDrawLists(batches, viewProjection(), true, lists);
  ASSERT_EQ(lists.byKind[1].size(), 3u) << "every shape still casts its shadow";
  // The seen shapes form the front of the list and this counts them; x = 50 and y = 40 lie beyond
  // the view's 10.
  EXPECT_EQ(lists.seen[1], 1u);
  EXPECT_FLOAT_EQ(xOf(lists.byKind[1][0]), 2.0f) << "the seen shape comes first";
}

TEST(DrawLists, OpaqueShapesComeNearestFirstAndTranslucentBatchesKeepSceneOrder) {
  SceneBatches batches;
  batches.byKind[0] = {at({0, 0, 9}), at({0, 0, -9}), at({0, 0, 0})};
  // One translucent shape is enough to keep the whole batch unsorted; by distance, z = -9 would
  // lead.
  batches.byKind[2] = {at({0, 0, 9}), at({0, 0, -9}, 0.5f), at({0, 0, 0})};
  DrawLists lists;
  buildDrawLists(batches, viewProjection(), true, lists);
  ASSERT_EQ(lists.byKind[0].size(), 3u);
  // Distances from the eye are 11, 20 and 29.
  EXPECT_FLOAT_EQ(zOf(lists.byKind[0][0]), -9.0f);
  EXPECT_FLOAT_EQ(zOf(lists.byKind[0][1]), 0.0f);
  EXPECT_FLOAT_EQ(zOf(lists.byKind[0][2]), 9.0f);
  ASSERT_EQ(lists.byKind[2].size(), 3u);
  EXPECT_FLOAT_EQ(zOf(lists.byKind[2][0]), 9.0f);
  EXPECT_FLOAT_EQ(zOf(lists.byKind[2][1]), -9.0f);
}

TEST(DrawLists, WithoutCullingEveryShapeIsKeptAndSeen) {
  SceneBatches batches;
  batches.byKind[0] = {at({50, 0, 0}), at({1, 0, 0}), at({1, 0, 0})};
  DrawLists lists;
  // With false, the copy at x = 1 is kept as well as the shape at x = 50.
  buildDrawLists(batches, viewProjection(), false, lists);
  EXPECT_EQ(lists.byKind[0].size(), 3u);
  EXPECT_EQ(lists.seenCount(), 3u);
}

}  // namespace
}  // namespace app::desktop
