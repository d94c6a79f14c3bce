// The bars floating over a character: its HP, and its SP when it has any.
#pragma once

#include <string>

#include "adventure/character/character_status.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"

namespace adventure {

/// Draws the character's HP (and SP) bars under its screen position while it is hurt, in front
/// of the camera and within Distance of it (or always, with AlwayShow).
class CharacterHUD : public engine::Component {
 public:
  std::string Skin;                                 ///< screen style
  bool AlwayShow = false;                           ///< also at full HP
  float Distance = 40.0f;                           ///< farthest camera distance shown
  std::string Bar_bg, Bar_hp, Bar_sp;               ///< bar images (plain tinted boxes if none)
  engine::ComponentRef<CharacterStatus> character;  ///< the numbers shown (own object's)

  void awake() override;
  void onGui(engine::Gui& gui) override;

  static void reflect(engine::Reflect<CharacterHUD>& r) {
    r.field("Skin", &CharacterHUD::Skin)
        .field("AlwayShow", &CharacterHUD::AlwayShow)
        .field("Distance", &CharacterHUD::Distance)
        .field("Bar_bg", &CharacterHUD::Bar_bg)
        .field("Bar_hp", &CharacterHUD::Bar_hp)
        .field("Bar_sp", &CharacterHUD::Bar_sp);
  }
};

}  // namespace adventure
