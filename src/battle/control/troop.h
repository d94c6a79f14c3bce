// Troop: one deployable kind of the deployment manager: the unit placed, what one placement
// consumes of the army, and the kind's button.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/data/field_io.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace battle {

struct Troop {
  std::string deployableTroops;              ///< unit prefab (a Character tagged "Knight")
  int troopCosts = 1;                        ///< army units consumed per placement
  engine::Ref<engine::UiImage> buttonImage;  ///< the kind's button picture
  engine::Ref<engine::UiButton> button;      ///< the kind's button
};

/// Scene data: {"deployableTroops": "units/knight", "troopCosts": 1, "buttonImage": "@/..",
/// "button": "@/.."}; every key is optional.
void readField(const nlohmann::json& j, Troop& out, engine::LoadContext& ctx);
/// Writes every key, in the form readField takes.
void writeField(const Troop& v, nlohmann::json& out);

}  // namespace battle
