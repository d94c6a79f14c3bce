// The labels every upgradable building fills each frame: its level and its name, each on
// two labels, and the price of its next upgrade.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/registry.h"
#include "engine/ui.h"
#include "village/common/labels.h"

namespace village {

/// The label fields of the producers and prefeitura buildings (named as the scene sets them).
struct BuildingLabelFields {
  /// Both level labels show "Level " and the level.
  engine::Ref<engine::TextMesh> levelLabel1, levelLabel2;
  /// Both name labels show the building's name.
  engine::Ref<engine::TextMesh> nameLabel1, nameLabel2;
  /// The upgrade panel's price label: shows the price of the next upgrade.
  engine::Ref<engine::UiText> priceLabel;

  void showLabels(int level, std::string_view name, int price) const {
    showText(priceLabel, std::to_string(price));
    const std::string levelLine = levelText(level);
    showText(levelLabel1, levelLine);
    showText(levelLabel2, levelLine);
    showText(nameLabel1, name);
    showText(nameLabel2, name);
  }

  /// Binds the five labels by their names for a component T deriving from this.
  template <class T>
  static void reflectLabels(engine::Reflect<T>& r) {
    using F = BuildingLabelFields;
    using Mesh = engine::Ref<engine::TextMesh>;
    r.field("levelLabel1", static_cast<Mesh T::*>(&F::levelLabel1))
        .field("levelLabel2", static_cast<Mesh T::*>(&F::levelLabel2))
        .field("nameLabel1", static_cast<Mesh T::*>(&F::nameLabel1))
        .field("nameLabel2", static_cast<Mesh T::*>(&F::nameLabel2))
        .field("priceLabel", static_cast<engine::Ref<engine::UiText> T::*>(&F::priceLabel));
  }
};

}  // namespace village
