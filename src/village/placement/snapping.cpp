// Snapping settings from scene data.
#include "village/placement/snapping.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/field_io.h"

namespace village {

// Converts SnapSides to and from the JSON object used in scene data. Reading changes just the
// sides that are present, so an object holding only left leaves the other five as they were, while
// writing puts out all six. A value that is not an object, or an unknown side name, throws
// FieldError.
QUILL_COMPONENT(Snapping);

void readField(const nlohmann::json& j, SnapSides& out, engine::LoadContext& ctx) {
  if (!j.is_object()) throw engine::FieldError("expected an object of sides, got " + j.dump());
  for (const auto& [side, value] : j.items()) {
    bool* flag = side == "left"     ? &out.left
                 : side == "right"  ? &out.right
                 : side == "top"    ? &out.top
                 : side == "bottom" ? &out.bottom
                 : side == "front"  ? &out.front
                 : side == "back"   ? &out.back
                                    : nullptr;
    // Sides handled before the throw stay written, since out is changed in place.
    if (!flag) throw engine::FieldError("unknown side '" + side + "'");
    engine::readField(value, *flag, ctx);
  }
}

void writeField(const SnapSides& v, nlohmann::json& out) {
  out = nlohmann::json{{"left", v.left},     {"right", v.right}, {"top", v.top},
                       {"bottom", v.bottom}, {"front", v.front}, {"back", v.back}};
}

}  // namespace village
