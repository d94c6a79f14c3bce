// 3D labels as billboards of screen text: sized by distance, the scene's drop-shadow copies
// folded into one label, and labels that would overlap stacked under each other.
#include "app/desktop/world_labels.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/desktop/ui_fonts.h"
#include "app/desktop/ui_text.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace app::desktop {

namespace {

/// A label's line height in world units for characterSize 1 at scale 1.
constexpr float kWorldLineHeight = 2.6f;
constexpr float kMinPixels = 11.0f, kMaxPixels = 40.0f;
/// How far (in lines) a label may move down to get clear of the labels above it.
constexpr float kMaxShiftLines = 2.5f;

struct Placed {
  const engine::TextMesh* label;
  float x, y;  // centre of the text, top-left origin
  float w, h;  // box of the text
  float size;
  float depth;
};

bool overlaps(const Placed& a, const Placed& b) {
  return std::abs(a.x - b.x) * 2 < a.w + b.w && std::abs(a.y - b.y) * 2 < a.h + b.h;
}

}  // namespace

void drawWorldLabels(engine::Scene& scene, const UiFonts& fonts, float width, float height) {
  engine::Camera* camera = engine::Camera::main(scene);
  if (!camera) return;
  // Pixels per world unit at distance 1 (perspective) or everywhere (orthographic).
  const float pixelsPerUnit =
      camera->orthographic ? height / (2.0f * std::max(camera->orthographicSize, 1e-3f))
                           : height / (2.0f * std::tan(glm::radians(camera->fieldOfView) * 0.5f));

  std::vector<Placed> labels;
  for (engine::TextMesh* label : scene.findAll<engine::TextMesh>()) {
    if (!label->enabled() || label->text.empty() || label->color.a <= 0.0f) continue;
    glm::vec3 s = camera->worldToScreenPoint(label->transform().position());
    if (s.z <= camera->nearClip) continue;  // behind the camera
    float y = height - s.y;
    if (s.x < -200 || s.x > width + 200 || y < -100 || y > height + 100) continue;
    float worldSize = kWorldLineHeight * label->characterSize * label->transform().lossyScale().y;
    float size = worldSize * pixelsPerUnit / (camera->orthographic ? 1.0f : s.z);
    size = std::clamp(size, kMinPixels, kMaxPixels);
    ImFont* font = fonts.forSize(size);
    if (!font) return;
    ImVec2 box = font->CalcTextSizeA(size, 1e9f, 0.0f, label->text.c_str());
    labels.push_back({label, s.x, y, box.x + 4, size * 1.15f, size, s.z});
  }

  // The scene draws a shadow under a label as a second, darker label just beside it; the
  // text gets a shadow of its own here, so only the most opaque of such a pair is kept.
  std::vector<Placed> kept;
  for (const Placed& p : labels) {
    auto twin = std::find_if(kept.begin(), kept.end(), [&](const Placed& k) {
      return k.label->text == p.label->text && std::abs(k.x - p.x) < 4 && std::abs(k.y - p.y) < 4;
    });
    if (twin == kept.end()) {
      kept.push_back(p);
    } else if (p.label->color.a > twin->label->color.a) {
      *twin = p;
    }
  }

  // Top to bottom: a label that would cover one above it moves down below it.
  std::sort(kept.begin(), kept.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
  std::vector<Placed> placed;
  for (Placed p : kept) {
    const float wanted = p.y;
    // Each move is strictly downwards and clears the label it met, so one pass per placed
    // label is the most this can take.
    for (std::size_t pass = 0, moved = 1; moved && pass <= placed.size(); ++pass) {
      moved = 0;
      for (const Placed& q : placed) {
        if (overlaps(p, q)) {
          p.y = q.y + (q.h + p.h) * 0.5f + 1.0f;
          moved = 1;
        }
      }
    }
    // A label pushed far from its object would name the wrong one: it stays hidden.
    if (p.y - wanted <= kMaxShiftLines * p.h) placed.push_back(p);
  }

  // Far labels first, so near ones are drawn over them.
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  for (const Placed& p : placed) {
    const engine::Color& c = p.label->color;
    drawTextInBox(*list, fonts.forSize(p.size), p.size, p.x - p.w * 0.5f - 100, p.y - p.h * 0.5f,
                  p.w + 200, p.h, p.label->text,
                  ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}), TextAlign::Center);
  }
}

}  // namespace app::desktop
