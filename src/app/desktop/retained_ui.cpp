// The retained widgets on screen: one ImGui layer for their looks, small input windows for
// the ones that take the pointer.
#include "app/desktop/retained_ui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/desktop/imgui_colour.h"
#include "app/desktop/ui_fonts.h"
#include "app/desktop/ui_text.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace app::desktop {

namespace {

using engine::UiRect;

// Draws the scene's widgets through ImGui and collects what the pointer does to them. draw() opens
// one full-screen layer, keeps its draw list in list_, and walks the objects in scene order; the
// draw helpers paint into that list, while beginHitWindow() and endHitWindow() wrap an ImGui
// window around the area that takes input. Button clicks and dropdown choices are queued and
// carried out after the walk, whereas a slider writes its value at once. The rectangles in
// blocking_ outlive the call, so blocks() can answer until the next draw().
engine::Color shade(const engine::Color& c, float f) {
  // Factors above 1 lighten and are capped per channel: 0.9 * 1.3 gives 1, not 1.17. Alpha passes
  // through unscaled.
  auto ch = [f](float v) { return std::clamp(v * f, 0.0f, 1.0f); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

/// Whether the object or one of its children shows a text of its own (then a button does
/// not draw its label).
bool hasTextBelow(const engine::GameObject& o) {
  // Only presence counts for a text component, not whether it is enabled; an inactive child is
  // skipped with everything below it.
  if (o.getComponent<engine::UiText>()) return true;
  for (const engine::GameObject* child : o.children()) {
    if (child->activeSelf() && hasTextBelow(*child)) return true;
  }
  return false;
}

// NoInputs matters most here: the layer covers the whole screen and would otherwise take the
// pointer everywhere.
constexpr ImGuiWindowFlags kLayerFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav;
// The same idea without NoInputs, so ImGui sees the pointer over these windows although they paint
// no background.
constexpr ImGuiWindowFlags kHitFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoScrollWithMouse;

}  // namespace

void RetainedUi::draw(engine::Scene& scene, float width, float height) {
  // Emptied at the start rather than the end, since blocks() reads the rectangles between two
  // draws.
  blocking_.clear();
  pressed_.clear();
  selected_.clear();

  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({width, height});
  ImGui::Begin("##retained-ui", nullptr, kLayerFlags);
  // The list stays usable after End() for the rest of the frame, so the helpers can add to the
  // layer while hit windows open and close.
  list_ = ImGui::GetWindowDrawList();
  // The widgets' looks sit behind the immediate-mode windows of the GUI pass.
  ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());
  ImGui::End();

  // A copy: pressing happens after the loop, but reading may rebuild the scene's order.
  std::vector<engine::GameObject*> objects = scene.objectsInOrder();
  for (engine::GameObject* o : objects) {
    if (!o->activeInHierarchy()) continue;
    auto* rect = o->getComponent<engine::UiRect>();
    if (!rect || !rect->enabled()) continue;
    UiRect::ScreenRect r = rect->screenRect(width, height);
    if (auto* image = o->getComponent<engine::UiImage>(); image && image->enabled()) {
      // One object may carry several widgets; this order puts the image at the bottom and the text
      // on top. The hit test below looks at alpha alone: an image with a fill of 0 paints nothing
      // but still takes the pointer.
      drawImage(*image, r);
      // A panel's background takes the pointer, so a tap on it never reaches the ground.
      if (image->color.a > 0.02f && beginHitWindow(*o, r)) endHitWindow();
    }
    if (auto* slider = o->getComponent<engine::UiSlider>(); slider && slider->enabled()) {
      drawSlider(*slider, r);
    }
    if (auto* button = o->getComponent<engine::UiButton>(); button && button->enabled()) {
      drawButton(*button, r);
    }
    if (auto* dropdown = o->getComponent<engine::UiDropdown>(); dropdown && dropdown->enabled()) {
      drawDropdown(*dropdown, r);
    }
    if (auto* text = o->getComponent<engine::UiText>(); text && text->enabled()) {
      drawText(*text, r);
    }
  }
  // The list belongs to this frame's layer, so the draw helpers may only run inside the loop
  // above.
  list_ = nullptr;

  // A press may change the scene, even remove an object queued after it. Each reference is
  // therefore resolved again and its component looked up anew; what is gone is skipped.
  for (const engine::ObjectRef& ref : pressed_) {
    if (engine::GameObject* o = ref.get()) {
      if (auto* button = o->getComponent<engine::UiButton>()) button->press();
    }
  }
  for (const Selection& s : selected_) {
    if (engine::GameObject* o = s.object.get()) {
      if (auto* dropdown = o->getComponent<engine::UiDropdown>()) dropdown->select(s.index);
    }
  }
}

// Tests the rectangles of the last draw, panels included; before the first draw there are none and
// the answer is false.
bool RetainedUi::blocks(glm::vec2 p) const {
  return std::any_of(blocking_.begin(), blocking_.end(),
                     [&](const UiRect::ScreenRect& r) { return r.contains(p); });
}

// On true the caller must call endHitWindow() once; on false nothing was opened or pushed, so it
// must not.
bool RetainedUi::beginHitWindow(const engine::GameObject& o, const UiRect::ScreenRect& r) {
  // ImGui takes a size of 0 as a request to fit the contents, so an empty rectangle must not get
  // that far.
  if (r.w <= 0 || r.h <= 0) return false;
  blocking_.push_back(r);
  ImGui::SetNextWindowPos({r.x, r.y});
  ImGui::SetNextWindowSize({r.w, r.h});
  // Without padding the invisible button covers the whole rectangle, and the small minimum size
  // keeps ImGui from enlarging the window of a tiny widget.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  // The object's id keeps the window the same from frame to frame, which a drag relies on. An
  // object with both an image and a button comes here twice, and ImGui then adds to the same
  // window.
  std::string id = "##ui" + std::to_string(o.id());
  ImGui::Begin(id.c_str(), nullptr, kHitFlags);
  // Scene order decides which widget is on top, as it decides which is drawn last.
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  return true;
}

void RetainedUi::endHitWindow() {
  ImGui::End();
  // Matches the three pushes in beginHitWindow(); change both together.
  ImGui::PopStyleVar(3);
}

namespace {

/// The game's icons, drawn as shapes (no art ships): true when `sprite` names one.
/// The pictures of the shop's buildings and of the troop kinds, drawn in the image's colour.
bool drawPicture(ImDrawList& list, const std::string& sprite, const engine::Color& colour,
                 const UiRect::ScreenRect& r) {
  // Every shape is placed in multiples of s, half the shorter side, so a picture keeps its
  // proportions: a 100 by 40 rectangle gives s = 20 around its centre.
  const ImVec2 c(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  const float s = std::min(r.w, r.h) * 0.5f;
  // Face, rim and light follow the image's colour and alpha; dark is fixed and opaque.
  const ImU32 face = packed(colour), rim = packed(shade(colour, 0.55f)),
              light = packed(shade(colour, 1.3f)), dark = IM_COL32(40, 40, 48, 255);
  if (sprite == "troop") {
    // A figure: head, shoulders and a shield in the kind's colour.
    list.AddCircleFilled({c.x, c.y - s * 0.55f}, s * 0.3f, IM_COL32(236, 200, 160, 255), 20);
    list.AddRectFilled({c.x - s * 0.45f, c.y - s * 0.2f}, {c.x + s * 0.45f, c.y + s * 0.9f}, face,
                       s * 0.2f);
    list.AddTriangleFilled({c.x + s * 0.15f, c.y - s * 0.05f}, {c.x + s * 0.85f, c.y - s * 0.05f},
                           {c.x + s * 0.5f, c.y + s * 0.7f}, rim);
    list.AddCircle({c.x, c.y - s * 0.55f}, s * 0.3f, rim, 20, 1.5f);
  } else if (sprite == "cannon") {
    // The barrel comes first, so that the wheel covers its lower part.
    list.AddQuadFilled({c.x - s * 0.8f, c.y - s * 0.1f}, {c.x + s * 0.6f, c.y - s * 0.7f},
                       {c.x + s * 0.8f, c.y - s * 0.3f}, {c.x - s * 0.6f, c.y + s * 0.3f}, face);
    list.AddCircleFilled({c.x - s * 0.2f, c.y + s * 0.45f}, s * 0.42f,
                         packed({0.45f, 0.3f, 0.15f, 1}), 20);
    list.AddCircle({c.x - s * 0.2f, c.y + s * 0.45f}, s * 0.42f, dark, 20, 2.0f);
  } else if (sprite == "tower") {
    list.AddRectFilled({c.x - s * 0.4f, c.y - s * 0.5f}, {c.x + s * 0.4f, c.y + s}, rim);
    for (int i = 0; i < 3; ++i) {
      // Left edges fall at -0.5, -0.1 and 0.3 s; with a width of 0.2 s the three battlements span
      // -0.5 to 0.5 s, evenly about the centre.
      const float x = c.x - s * 0.5f + i * s * 0.4f;
      list.AddRectFilled({x, c.y - s * 0.8f}, {x + s * 0.2f, c.y - s * 0.5f}, rim);
    }
    list.AddCircleFilled({c.x, c.y - s * 0.05f}, s * 0.22f, face, 16);
    list.AddCircleFilled({c.x, c.y - s * 0.05f}, s * 0.1f, light, 12);
  } else if (sprite == "bomb") {
    list.AddCircleFilled({c.x, c.y + s * 0.15f}, s * 0.7f, face, 24);
    list.AddCircleFilled({c.x - s * 0.25f, c.y - s * 0.1f}, s * 0.15f, light, 12);
    list.AddLine({c.x + s * 0.35f, c.y - s * 0.45f}, {c.x + s * 0.7f, c.y - s * 0.9f},
                 IM_COL32(200, 170, 110, 255), 2.5f);
    list.AddCircleFilled({c.x + s * 0.72f, c.y - s * 0.92f}, s * 0.12f, IM_COL32(255, 190, 40, 255),
                         10);
  } else if (sprite == "wall") {
    for (int row = 0; row < 3; ++row) {
      // Rows lie 0.42 s apart with bricks 0.37 s high, which leaves a narrow joint. The middle row
      // shifts by 0.3 s, half the 0.6 s step between bricks.
      const float y = c.y - s * 0.6f + row * s * 0.42f, off = (row % 2) * s * 0.3f;
      for (int i = 0; i < 3; ++i) {
        const float x = c.x - s * 0.9f + off + i * s * 0.6f;
        list.AddRectFilled({x, y}, {x + s * 0.55f, y + s * 0.37f}, face, 2.0f);
        list.AddRect({x, y}, {x + s * 0.55f, y + s * 0.37f}, rim, 2.0f, 0, 1.5f);
      }
    }
  } else if (sprite == "house" || sprite == "camp" || sprite == "mine") {
    // A roofed building; a camp is a tent, a mine a cart of its resource before a hut.
    const ImU32 wood = IM_COL32(150, 105, 60, 255), roof = IM_COL32(170, 60, 45, 255);
    // The tent takes the image's colour as a whole; the other buildings have fixed walls and roof
    // and show the colour only in a detail.
    if (sprite == "camp") {
      list.AddTriangleFilled({c.x, c.y - s * 0.8f}, {c.x - s * 0.9f, c.y + s * 0.8f},
                             {c.x + s * 0.9f, c.y + s * 0.8f}, face);
      list.AddTriangleFilled({c.x, c.y - s * 0.1f}, {c.x - s * 0.3f, c.y + s * 0.8f},
                             {c.x + s * 0.3f, c.y + s * 0.8f}, dark);
    } else {
      list.AddRectFilled({c.x - s * 0.7f, c.y - s * 0.2f}, {c.x + s * 0.7f, c.y + s * 0.8f}, wood);
      list.AddTriangleFilled({c.x, c.y - s * 0.9f}, {c.x - s * 0.9f, c.y - s * 0.2f},
                             {c.x + s * 0.9f, c.y - s * 0.2f}, roof);
      if (sprite == "mine") {
        list.AddRectFilled({c.x - s * 0.25f, c.y + s * 0.15f}, {c.x + s * 0.25f, c.y + s * 0.8f},
                           dark);
        list.AddCircleFilled({c.x + s * 0.55f, c.y + s * 0.55f}, s * 0.3f, face, 16);
      } else {
        // Storage bands (or a barrack's door) in the building's colour.
        list.AddRectFilled({c.x - s * 0.5f, c.y + s * 0.05f}, {c.x + s * 0.5f, c.y + s * 0.6f},
                           face, 3.0f);
        list.AddRect({c.x - s * 0.5f, c.y + s * 0.05f}, {c.x + s * 0.5f, c.y + s * 0.6f}, rim, 3.0f,
                     0, 1.5f);
      }
    }
  } else {
    // Nothing has been painted at this point, so the caller can still draw a plain panel.
    return false;
  }
  return true;
}

// Tries its own names first, then those of drawPicture(). False means nothing was drawn, which is
// also the result for an empty name.
bool drawIcon(ImDrawList& list, const std::string& sprite, const engine::Color& colour,
              const UiRect::ScreenRect& r) {
  const ImVec2 c(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  const float s = std::min(r.w, r.h) * 0.5f;
  const ImU32 face = packed(colour), rim = packed(shade(colour, 0.55f)),
              shine = packed(engine::Color{1, 1, 1, 0.45f * colour.a});
  if (sprite == "gold" || sprite == "coin") {
    // The full disc in the rim colour goes first; the face at 0.82 s leaves a ring of it showing.
    list.AddCircleFilled(c, s, rim, 24);
    list.AddCircleFilled(c, s * 0.82f, face, 24);
    list.AddCircle(c, s * 0.55f, rim, 24, 1.5f);
    list.AddCircleFilled({c.x - s * 0.3f, c.y - s * 0.3f}, s * 0.16f, shine, 12);
  } else if (sprite == "elixir" || sprite == "drop") {
    // A drop: a round belly under a pointed top.
    list.AddTriangleFilled({c.x, c.y - s}, {c.x - s * 0.62f, c.y + s * 0.05f},
                           {c.x + s * 0.62f, c.y + s * 0.05f}, face);
    // The belly reaches up to -0.36 s and so covers the triangle's flat base at 0.05 s.
    list.AddCircleFilled({c.x, c.y + s * 0.3f}, s * 0.66f, face, 24);
    list.AddCircle({c.x, c.y + s * 0.3f}, s * 0.66f, rim, 24, 1.5f);
    list.AddCircleFilled({c.x - s * 0.25f, c.y + s * 0.15f}, s * 0.15f, shine, 12);
  } else if (sprite == "gem" || sprite == "gems") {
    ImVec2 top(c.x, c.y - s), left(c.x - s * 0.8f, c.y - s * 0.2f),
        right(c.x + s * 0.8f, c.y - s * 0.2f), bottom(c.x, c.y + s);
    list.AddQuadFilled(top, right, bottom, left, face);
    // Painted over the upper half of the quad as a lighter facet; the outline comes last to stay
    // visible.
    list.AddTriangleFilled(top, right, left, packed(shade(colour, 1.3f)));
    list.AddQuad(top, right, bottom, left, rim, 1.5f);
  } else if (sprite == "trophy") {
    // Only the bottom corners are rounded, which makes the bowl; the rings below are centred on
    // its sides and serve as handles.
    list.AddRectFilled({c.x - s * 0.6f, c.y - s * 0.85f}, {c.x + s * 0.6f, c.y + s * 0.1f}, face,
                       s * 0.5f, ImDrawFlags_RoundCornersBottom);
    list.AddRectFilled({c.x - s * 0.12f, c.y + s * 0.1f}, {c.x + s * 0.12f, c.y + s * 0.6f}, rim);
    list.AddRectFilled({c.x - s * 0.5f, c.y + s * 0.6f}, {c.x + s * 0.5f, c.y + s * 0.9f}, face,
                       2.0f);
    list.AddCircle({c.x - s * 0.6f, c.y - s * 0.45f}, s * 0.3f, face, 12, 2.0f);
    list.AddCircle({c.x + s * 0.6f, c.y - s * 0.45f}, s * 0.3f, face, 12, 2.0f);
  } else if (sprite == "star") {
    // Five points: a convex fan from the centre, outer and inner corners in turn.
    ImVec2 p[10];
    for (int i = 0; i < 10; ++i) {
      // Starts at -90 degrees, which is up because y grows downwards, and steps by 36. Even
      // corners lie at s, odd ones at 0.42 s: corner 0 is the top point, corner 5 the notch
      // straight below.
      const float a = -1.5707963f + i * 0.6283185f, d = (i % 2) ? s * 0.42f : s;
      p[i] = {c.x + std::cos(a) * d, c.y + std::sin(a) * d};
    }
    // The modulo closes the star: the last triangle joins corner 9 to corner 0.
    for (int i = 0; i < 10; ++i) list.AddTriangleFilled(c, p[i], p[(i + 1) % 10], face);
    list.AddPolyline(p, 10, rim, ImDrawFlags_Closed, 1.5f);
  } else if (sprite == "lock") {
    // The ring reaches down to 0.2 s and the body starts at -0.15 s, so the body, drawn later,
    // hides the ring's lower part and leaves the shackle.
    list.AddCircle({c.x, c.y - s * 0.25f}, s * 0.45f, face, 20, s * 0.16f);
    list.AddRectFilled({c.x - s * 0.7f, c.y - s * 0.15f}, {c.x + s * 0.7f, c.y + s * 0.85f}, face,
                       s * 0.15f);
    list.AddCircleFilled({c.x, c.y + s * 0.3f}, s * 0.14f, rim, 12);
  } else {
    return drawPicture(list, sprite, colour, r);
  }
  return true;
}

}  // namespace

void RetainedUi::drawImage(const engine::UiImage& image, const UiRect::ScreenRect& r) {
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || image.color.a <= 0.0f) return;
  // Only a full image can be an icon; a partly filled one falls through to the rectangle, which
  // can be cut to its share.
  if (fill >= 1.0f && drawIcon(*list_, image.sprite, image.color, r)) return;
  // Named sprites are panels and icons: rounded, with a darker rim.
  float rounding = image.sprite.empty() ? 0.0f : std::min(8.0f, std::min(r.w, r.h) * 0.25f);
  // Fills from the left: 200 wide at 0.25 paints 50, at full height.
  ImVec2 a(r.x, r.y), b(r.x + r.w * fill, r.y + r.h);
  list_->AddRectFilled(a, b, packed(image.color), rounding);
  if (!image.sprite.empty() && fill >= 1.0f) {
    list_->AddRect(a, b, packed(shade(image.color, 0.55f)), rounding, 0, 2.0f);
  }
}

void RetainedUi::drawSlider(engine::UiSlider& slider, const UiRect::ScreenRect& r) {
  float range = slider.maxValue - slider.minValue;
  // An empty range would divide by zero and shows as 0. A reversed one works: value 2 between 10
  // and 0 gives -8 / -10 = 0.8.
  float f = range != 0.0f ? std::clamp((slider.value - slider.minValue) / range, 0.0f, 1.0f) : 0.0f;
  float rounding = std::min(6.0f, r.h * 0.5f);
  list_->AddRectFilled({r.x, r.y}, {r.x + r.w, r.y + r.h}, IM_COL32(20, 20, 28, 200), rounding);
  if (f > 0.0f) {
    list_->AddRectFilled({r.x, r.y}, {r.x + r.w * f, r.y + r.h}, packed(slider.color), rounding);
  }
  list_->AddRect({r.x, r.y}, {r.x + r.w, r.y + r.h}, IM_COL32(0, 0, 0, 160), rounding, 0, 1.5f);
  // The bar is already painted, so a value changed below shows from the next frame.
  if (!beginHitWindow(slider.gameObject(), r)) return;
  ImGui::InvisibleButton("##slider", {r.w, r.h});
  // The item stays active while the mouse is held, even outside the bar, hence the clamp. On a 200
  // wide bar from 0 to 10, a pointer 50 in sets 2.5.
  if (ImGui::IsItemActive() && r.w > 0) {
    float t = std::clamp((ImGui::GetIO().MousePos.x - r.x) / r.w, 0.0f, 1.0f);
    slider.value = slider.minValue + t * range;
  }
  endHitWindow();
}

void RetainedUi::drawButton(engine::UiButton& button, const UiRect::ScreenRect& r) {
  // Input comes before the look here, so that hover and hold tint the button in the same frame.
  if (!beginHitWindow(button.gameObject(), r)) return;
  bool clicked = ImGui::InvisibleButton("##button", {r.w, r.h});
  // Both ask about the last item, so they must be read before the window ends.
  bool hovered = ImGui::IsItemHovered(), held = ImGui::IsItemActive();
  endHitWindow();
  // A disabled button still takes the pointer, but its click is dropped.
  if (clicked && button.interactable) pressed_.push_back(button.gameObject().ref());

  engine::Color c = button.color;
  if (!button.interactable) {
    // Halves the contrast towards grey, then darkens: a channel of 1 becomes 0.75 * 0.8 = 0.6, and
    // one of 0 becomes 0.2.
    c = shade({c.r * 0.5f + 0.25f, c.g * 0.5f + 0.25f, c.b * 0.5f + 0.25f, c.a}, 0.8f);
  } else if (held) {
    c = shade(c, 0.8f);
  } else if (hovered) {
    c = shade(c, 1.15f);
  }
  float rounding = std::min(10.0f, std::min(r.w, r.h) * 0.3f);
  ImVec2 a(r.x, r.y), b(r.x + r.w, r.y + r.h);
  // A raised look: a darker base under the face.
  list_->AddRectFilled({a.x, a.y + 3}, {b.x, b.y + 3}, packed(shade(c, 0.5f)), rounding);
  list_->AddRectFilled(a, b, packed(c), rounding);
  // A faint gloss over the top, ending at 40% of the height but no lower than 14: on a button 50
  // high it runs from 2 to 14.
  list_->AddRectFilled({a.x + 3, a.y + 2}, {b.x - 3, a.y + std::min(r.h * 0.4f, 14.0f)},
                       packed(engine::Color{1, 1, 1, 0.12f * c.a}), rounding);
  list_->AddRect(a, b, packed(shade(c, 0.45f)), rounding, 0, 1.5f);
  if (!button.label.empty() && !hasTextBelow(button.gameObject())) {
    // A height of 40 gives 18; 20 would give 9 and is raised to 12, 80 would give 36 and is held
    // at 28.
    float size = std::clamp(r.h * 0.45f, 12.0f, 28.0f);
    drawTextInBox(*list_, fonts_.forSize(size), size, r.x + 4, r.y, r.w - 8, r.h, button.label,
                  button.interactable ? IM_COL32_WHITE : IM_COL32(225, 225, 225, 200),
                  TextAlign::Center);
  }
}

void RetainedUi::drawDropdown(engine::UiDropdown& dropdown, const UiRect::ScreenRect& r) {
  // ImGui paints the combo itself inside this hit window, so nothing goes to list_ here.
  if (!beginHitWindow(dropdown.gameObject(), r)) return;
  ImGui::SetNextItemWidth(r.w);
  const std::vector<std::string>& options = dropdown.options;
  int current = dropdown.value;
  // A value outside the options shows an empty preview instead of reading past the list.
  const char* preview =
      current >= 0 && current < static_cast<int>(options.size()) ? options[current].c_str() : "";
  if (ImGui::BeginCombo("##dropdown", preview)) {
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
      // Picking the current entry again queues nothing. A new one is only noted, so `options` is
      // not changed by select() while this loop reads it.
      if (ImGui::Selectable(options[i].c_str(), i == current) && i != current) {
        selected_.push_back({dropdown.gameObject().ref(), i});
      }
    }
    // EndCombo() belongs only to a BeginCombo() that returned true, that is, to an open list.
    ImGui::EndCombo();
  }
  endHitWindow();
}

void RetainedUi::drawText(const engine::UiText& text, const UiRect::ScreenRect& r) {
  // Keeps the size at 6 or more, even for a zero or negative fontSize. Text opens no hit window,
  // so the pointer passes through it.
  float size = std::max(6.0f, text.fontSize);
  drawTextInBox(*list_, fonts_.forSize(size), size, r.x, r.y, r.w, r.h, text.text,
                packed(text.color), textAlignFromName(text.align));
}

}  // namespace app::desktop
