// The GUI's named pictures drawn in code.
#include "app/desktop/gui_picture.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/imgui_colour.h"
#include "app/desktop/ui_fonts.h"
#include "app/desktop/ui_text.h"

namespace app::desktop {

namespace {

// Draws a picture as ImGui primitives chosen by its shape. Points that follow the turn are written
// as offsets from the rectangle's centre, then rotated and shifted to the screen by one helper.
// The tint multiplies each colour before it is packed. Primitives are appended to the caller's
// list, so later ones cover earlier ones.
engine::Color pictureTinted(engine::Color c, engine::Color tint, float alpha = 1.0f) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

/// `v` turned by the angle whose cosine and sine are given (clockwise on screen: y is down).
ImVec2 turned(ImVec2 v, float c, float s) {
  // A quarter turn (c = 0, s = 1) takes the upward offset (0, -1) to (1, 0), so up becomes right.
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void drawGuiPicture(ImDrawList& list, const UiFonts& fonts, const engine::GuiTexture& picture,
                    engine::GuiRect r, float degrees, engine::Color tint) {
  const ImVec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  // Half the shorter side, so the round shapes fit inside a rectangle that is not square.
  const float radius = std::min(r.w, r.h) / 2;
  const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
  const auto at = [&](float dx, float dy) {
    ImVec2 v = turned({dx, dy}, c, s);
    return ImVec2(centre.x + v.x, centre.y + v.y);
  };
  const engine::Color white{1, 1, 1, 1};
  switch (picture.shape) {
    case engine::GuiTextureShape::Disc:
      // A dark rim keeps a blip apart from the ground under it.
      list.AddCircleFilled(centre, radius, packed(pictureTinted({0.05f, 0.05f, 0.05f, 0.9f}, tint)), 20);
      // The fill is 1.5 pixels smaller than the rim but at least 1: radius 4 gives 2.5, radius 2
      // gives 1 rather than 0.5.
      list.AddCircleFilled(centre, std::max(1.0f, radius - 1.5f),
                           packed(pictureTinted(picture.color, tint)), 20);
      break;
    case engine::GuiTextureShape::Radar: {
      // Only the face is thinned to 35% of its alpha; the rings, cross and rim over it keep
      // theirs.
      list.AddCircleFilled(centre, radius, packed(pictureTinted(picture.color, tint, 0.35f)), 64);
      const engine::Color line{0.55f, 0.95f, 0.65f, 0.55f};
      for (float k : {1.0f / 3, 2.0f / 3}) {
        list.AddCircle(centre, radius * k, packed(pictureTinted(line, tint)), 48, 1.0f);
      }
      list.AddLine(at(-radius, 0), at(radius, 0), packed(pictureTinted(line, tint)), 1.0f);
      list.AddLine(at(0, -radius), at(0, radius), packed(pictureTinted(line, tint)), 1.0f);
      list.AddCircle(centre, radius - 1.0f, packed(pictureTinted({0.85f, 1.0f, 0.9f, 0.9f}, tint)), 64,
                     2.5f);
      break;
    }
    case engine::GuiTextureShape::Compass: {
      // Letters scale with the dial within 11 to 18 pixels: radius 50 would give 9, so 11 is used
      // and their centres sit 40.1 from the middle.
      const float size = std::clamp(radius * 0.18f, 11.0f, 18.0f);
      const float in = radius - size * 0.9f;
      const struct {
        const char* text;
        float dx, dy;
      } points[] = {{"N", 0, -1}, {"E", 1, 0}, {"S", 0, 1}, {"W", -1, 0}};
      for (const auto& p : points) {
        // Only the letter's position is turned; the text itself stays upright and readable.
        const ImVec2 q = at(p.dx * in, p.dy * in);
        const engine::Color colour = p.text[0] == 'N' ? picture.color : white;
        drawTextInBox(list, fonts.forSize(size), size, q.x - size, q.y - size, size * 2, size * 2,
                      p.text, packed(pictureTinted(colour, tint)), TextAlign::Center);
      }
      // The north tick on the rim.
      list.AddTriangleFilled(at(0, -radius + 1), at(-5, -radius + 9), at(5, -radius + 9),
                             packed(pictureTinted(picture.color, tint)));
      break;
    }
    case engine::GuiTextureShape::Tile:
      // Uses the full width and height, not the radius, so a turned tile keeps its proportions.
      list.AddQuadFilled(at(-r.w / 2, -r.h / 2), at(r.w / 2, -r.h / 2), at(r.w / 2, r.h / 2),
                         at(-r.w / 2, r.h / 2), packed(pictureTinted(picture.color, tint)));
      break;
  }
}

}  // namespace app::desktop
