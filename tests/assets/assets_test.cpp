// Every scene and prefab the game ships must load: types, fields, values and references.
#include <gtest/gtest.h>

#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"

TEST(ShippedAssets, EverySceneAndPrefabLoads) {
  engine::Assets assets(QUILL_ASSET_DIR);
  auto errors = engine::validateAllAssets(assets);
  for (const auto& err : errors) ADD_FAILURE() << err;
}
