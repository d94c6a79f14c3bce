// The immediate-mode GUI on ImGui: controls at absolute rectangles, windows, groups and
// scrolled areas.
#include "app/desktop/imgui_gui.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/desktop/gui_picture.h"
#include "app/desktop/imgui_colour.h"
#include "app/desktop/imgui_skin.h"
#include "app/desktop/ui_fonts.h"
#include "app/desktop/ui_rich_text.h"
#include "app/desktop/ui_text.h"

namespace app::desktop {

namespace {

constexpr ImGuiWindowFlags kControlFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;

}  // namespace

void ImGuiGui::beginPass(float w, float h) {
  width_ = w;
  height_ = h;
  counter_ = 0;
  tint_ = {1, 1, 1, 1};
  labelSize_ = 16.0f;
  labelCentred_ = false;
  skin_ = nullptr;
  open_.clear();
  turn_.reset();
  focusName_.clear();
  layers_.clear();
  stacked_.clear();
}

void ImGuiGui::endPass() {
  while (!open_.empty()) {
    switch (open_.back().kind) {
      case Frame::Group:
        endGroup();
        break;
      case Frame::Window:
        endWindow();
        break;
      case Frame::Scroll:
        endScrollView();
        break;
    }
  }
  // Each control's window went to the front as it was drawn; now they are put in their bands,
  // the windows of the screen by when they appeared, drawing order within each. ImGui finds
  // the window under the pointer by this order, so what is seen on top takes the press.
  for (Stacked& s : stacked_)
    s.rank = s.band == engine::GuiBand::Window ? windows_.rank(s.layer) : 0;
  std::stable_sort(stacked_.begin(), stacked_.end(), [](const Stacked& a, const Stacked& b) {
    return std::pair(a.band, a.rank) < std::pair(b.band, b.rank);
  });
  for (const Stacked& s : stacked_) ImGui::BringWindowToDisplayFront(s.window);
  stacked_.clear();
  windows_.endPass();
}

engine::GuiBand ImGuiGui::band() const {
  return layers_.empty() ? engine::GuiBand::Screen : layers_.back().first;
}

void ImGuiGui::stack(ImGuiWindow* window) {
  const std::string layer = layers_.empty() ? std::string() : layers_.back().second;
  stacked_.push_back({window, band(), layer, 0});
}

void ImGuiGui::beginLayer(engine::GuiBand band, std::string_view id) {
  const bool window = band == engine::GuiBand::Window;
  layers_.emplace_back(band, window ? std::string(id) : std::string());
  if (window) windows_.drawn(id);
}

void ImGuiGui::endLayer() {
  if (!layers_.empty()) layers_.pop_back();
}

engine::GuiRect ImGuiGui::place(engine::GuiRect r) const {
  if (!open_.empty()) {
    r.x += open_.back().x;
    r.y += open_.back().y;
  }
  return r;
}

bool ImGuiGui::insideImGuiWindow() const {
  return std::any_of(open_.begin(), open_.end(),
                     [](const Open& o) { return o.kind != Frame::Group; });
}

std::string ImGuiGui::nextId(std::string_view text) {
  return std::string(text) + "##gui" + std::to_string(counter_++);
}

void ImGuiGui::beginControl(const engine::GuiRect& s, bool takesInput) {
  ownWindow_ = !insideImGuiWindow();
  if (ownWindow_) {
    ImGui::SetNextWindowPos({s.x, s.y});
    ImGui::SetNextWindowSize({std::max(1.0f, s.w), std::max(1.0f, s.h)});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    std::string id = "##guictl" + std::to_string(counter_++);
    ImGui::Begin(id.c_str(), nullptr, kControlFlags | (takesInput ? 0 : ImGuiWindowFlags_NoInputs));
    // The control windows' names shift with what is open and a pressed one is raised, so
    // their stacking would drift from the drawing order: each is put on top as it is drawn
    // (a panel's title and buttons then always sit over the panel's box).
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    stack(ImGui::GetCurrentWindow());
  }
  ImGui::SetCursorScreenPos({s.x, s.y});
  if (ImFont* f = fonts_.forSize(captionSize())) ImGui::PushFont(f);
}

void ImGuiGui::endControl() {
  if (fonts_.forSize(captionSize())) ImGui::PopFont();
  if (ownWindow_) {
    ImGui::End();
    ImGui::PopStyleVar(3);
  }
  ownWindow_ = false;
}

float ImGuiGui::fontSize() const {
  // 16 is what components ask for when they mean "the usual size": the style's.
  if (labelSize_ != 16.0f || !skin_) return labelSize_;
  return skin_->fontSize;
}

float ImGuiGui::captionSize() const {
  return skin_ ? skin_->fontSize : 16.0f;
}

engine::Color ImGuiGui::textColour() const {
  if (!skin_) return tint_;
  const engine::Color& t = skin_->text;
  return {t.r * tint_.r, t.g * tint_.g, t.b * tint_.b, t.a * tint_.a};
}

void ImGuiGui::label(engine::GuiRect r, std::string_view text) {
  engine::GuiRect s = place(r);
  beginControl(s, false);
  const float size = fontSize();
  drawTextInBox(*ImGui::GetWindowDrawList(), fonts_.forSize(size), size, s.x, s.y, s.w, s.h, text,
                packed(textColour()), labelCentred_ ? TextAlign::Center : TextAlign::Left);
  endControl();
}

void ImGuiGui::markupLabel(engine::GuiRect r, std::string_view text) {
  engine::GuiRect s = place(r);
  beginControl(s, false);
  // The tint is the colour of untagged text; its alpha fades every run.
  engine::Color base = tint_;
  base.a = 1.0f;
  drawRunsBottomLeft(*ImGui::GetWindowDrawList(), fonts_.forSize(labelSize_), labelSize_, s.x, s.y,
                     s.w, s.h, engine::parseMarkup(text, base), tint_.a);
  endControl();
}

void ImGuiGui::box(engine::GuiRect r, std::string_view text) {
  engine::GuiRect s = place(r);
  beginControl(s, true);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const engine::GuiSkin plain;  // ImGui's look keeps the game's old dark boxes
  engine::Color face = skin_ ? skin_->panel : engine::Color{0.07f, 0.08f, 0.12f, 0.78f};
  if (band() == engine::GuiBand::Window) face.a = 1.0f;  // a window hides what lies under it
  const engine::Color rim = skin_ ? skin_->panelBorder : engine::Color{0, 0, 0, 0.86f};
  const float rounding = skin_ ? skin_->rounding : plain.rounding;
  const float border = skin_ ? skin_->borderSize : plain.borderSize;
  list->AddRectFilled({s.x, s.y}, {s.x + s.w, s.y + s.h}, packed(face), rounding);
  if (border > 0.0f)
    list->AddRect({s.x, s.y}, {s.x + s.w, s.y + s.h}, packed(rim), rounding, 0, border);
  ImGui::Dummy({s.w, s.h});
  const float size = captionSize();
  drawTextInBox(*list, fonts_.forSize(size), size, s.x, s.y + 2, s.w, size + 4, text,
                packed(textColour()), TextAlign::Center);
  endControl();
}

bool ImGuiGui::buttonImpl(engine::GuiRect r, std::string_view text, bool repeat) {
  engine::GuiRect s = place(r);
  ImGuiSkinScope style(skin_, tint_);
  if (skin_)
    ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(skin_->buttonBorder.r, skin_->buttonBorder.g,
                                                  skin_->buttonBorder.b, skin_->buttonBorder.a));
  beginControl(s, true);
  if (repeat) ImGui::PushButtonRepeat(true);
  bool pressed = ImGui::Button(nextId(text).c_str(), {std::max(1.0f, s.w), std::max(1.0f, s.h)});
  if (repeat) ImGui::PopButtonRepeat();
  endControl();
  if (skin_) ImGui::PopStyleColor();
  return pressed;
}

bool ImGuiGui::button(engine::GuiRect r, std::string_view text) {
  return buttonImpl(r, text, false);
}

bool ImGuiGui::repeatButton(engine::GuiRect r, std::string_view text) {
  return buttonImpl(r, text, true);
}

std::string ImGuiGui::textField(engine::GuiRect r, std::string_view text, int maxLength) {
  engine::GuiRect s = place(r);
  ImGuiSkinScope style(skin_, tint_);
  beginControl(s, true);
  std::string value(text);
  ImGui::SetNextItemWidth(s.w);
  const std::string focus = std::move(focusName_);
  focusName_.clear();
  // Asked for again only when the field lost it: asking every pass would restart the edit.
  if (!focus.empty() && activeFocused_ != focus) ImGui::SetKeyboardFocusHere();
  ImGui::InputText(nextId("").c_str(), &value);
  if (!focus.empty()) activeFocused_ = ImGui::IsItemActive() ? focus : std::string();
  endControl();
  if (maxLength >= 0 && static_cast<int>(value.size()) > maxLength) value.resize(maxLength);
  return value;
}

bool ImGuiGui::toggle(engine::GuiRect r, bool value, std::string_view text) {
  engine::GuiRect s = place(r);
  ImGuiSkinScope style(skin_, tint_);
  beginControl(s, true);
  ImGui::Checkbox(nextId(text).c_str(), &value);
  endControl();
  return value;
}

float ImGuiGui::horizontalSlider(engine::GuiRect r, float value, float min, float max) {
  engine::GuiRect s = place(r);
  ImGuiSkinScope style(skin_, tint_);
  beginControl(s, true);
  ImGui::SetNextItemWidth(s.w);
  ImGui::SliderFloat(nextId("").c_str(), &value, min, max, "");
  endControl();
  return value;
}

void ImGuiGui::drawTexture(engine::GuiRect r, std::string_view texture) {
  engine::GuiRect s = place(r);
  if (turn_.turned()) {
    const glm::vec2 c = turn_.apply({s.x + s.w / 2, s.y + s.h / 2});
    s.x = c.x - s.w / 2;
    s.y = c.y - s.h / 2;
  }
  if (const engine::GuiTexture* picture = pictures_.find(texture)) {
    beginControl(s, false);
    drawGuiPicture(*ImGui::GetWindowDrawList(), fonts_, *picture, s, turn_.degrees(), tint_);
    endControl();
    return;
  }
  beginControl(s, false);
  ImDrawList* list = ImGui::GetWindowDrawList();
  if (void* id = textures_ && !texture.empty() ? textures_(texture) : nullptr) {
    list->AddImage(id, {s.x, s.y}, {s.x + s.w, s.y + s.h}, {0, 0}, {1, 1}, packed(tint_));
    endControl();
    return;
  }
  // A picture without a file is a tile in a colour of its own with its initial. A texture
  // of no name is a plain white pixel stretched over the rectangle, coloured by the tint
  // alone (the bars of the adventure's screen).
  std::size_t h = std::hash<std::string_view>{}(texture);
  engine::Color c{0.35f + 0.5f * static_cast<float>(h & 0xff) / 255.0f,
                  0.35f + 0.5f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
                  0.35f + 0.5f * static_cast<float>((h >> 16) & 0xff) / 255.0f, tint_.a};
  if (texture.empty()) c = tint_;
  list->AddRectFilled({s.x, s.y}, {s.x + s.w, s.y + s.h}, packed(c), 4.0f);
  if (!texture.empty()) {
    float size = std::clamp(s.h * 0.5f, 10.0f, 36.0f);
    drawTextInBox(*list, fonts_.forSize(size), size, s.x, s.y, s.w, s.h, texture.substr(0, 1),
                  IM_COL32_WHITE, TextAlign::Center);
  }
  endControl();
}

void ImGuiGui::beginGroup(engine::GuiRect r) {
  engine::GuiRect s = place(r);
  open_.push_back({Frame::Group, s.x, s.y, {}});
}

void ImGuiGui::endGroup() {
  if (!open_.empty() && open_.back().kind == Frame::Group) open_.pop_back();
}

glm::vec2 ImGuiGui::beginScrollView(engine::GuiRect r, glm::vec2 scroll, engine::GuiRect content) {
  engine::GuiRect s = place(r);
  std::string id = "##scroll" + std::to_string(counter_++);
  bool child = insideImGuiWindow();
  ImGuiSkinScope style(skin_, tint_);  // its scroll bar
  ImGui::SetNextWindowContentSize({content.w, content.h});
  if (child) {
    ImGui::SetCursorScreenPos({s.x, s.y});
    ImGui::BeginChild(id.c_str(), {s.w, s.h}, false, ImGuiWindowFlags_HorizontalScrollbar);
  } else {
    ImGui::SetNextWindowPos({s.x, s.y});
    ImGui::SetNextWindowSize({s.w, s.h});
    ImGui::Begin(id.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoBackground);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());  // over the box it sits on
    stack(ImGui::GetCurrentWindow());
  }
  // The component owns the scroll position: follow it when it changed it itself.
  auto last = lastScroll_.find(id);
  if (last == lastScroll_.end() || last->second != scroll) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  }
  glm::vec2 now(ImGui::GetScrollX(), ImGui::GetScrollY());
  lastScroll_[id] = now;
  ImVec2 origin = ImGui::GetWindowPos();
  open_.push_back({Frame::Scroll, origin.x - now.x + content.x, origin.y - now.y + content.y,
                   child ? "child" : "window"});
  return now;
}

void ImGuiGui::endScrollView() {
  if (open_.empty() || open_.back().kind != Frame::Scroll) return;
  bool child = open_.back().id == "child";
  open_.pop_back();
  if (child) {
    ImGui::EndChild();
  } else {
    ImGui::End();
  }
}

void ImGuiGui::beginWindow(std::string_view id, engine::GuiRect r, std::string_view title) {
  engine::GuiRect s = place(r);
  ImGui::SetNextWindowPos({s.x, s.y});
  ImGui::SetNextWindowSize({s.w, s.h});
  std::string name = std::string(title) + "###" + std::string(id);
  ImGuiSkinScope style(skin_, tint_);  // its face, rim and title bar
  if (ImFont* f = fonts_.forSize(captionSize())) ImGui::PushFont(f);
  ImGui::Begin(name.c_str(), nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());  // stacked in drawing order
  stack(ImGui::GetCurrentWindow());
  if (fonts_.forSize(captionSize())) ImGui::PopFont();
  open_.push_back({Frame::Window, s.x, s.y, std::string(id)});
}

void ImGuiGui::endWindow() {
  // Whatever the window still holds open closes with it.
  while (!open_.empty() && open_.back().kind != Frame::Window) {
    if (open_.back().kind == Frame::Group) {
      endGroup();
    } else {
      endScrollView();
    }
  }
  if (open_.empty()) return;
  open_.pop_back();
  ImGui::End();
}

}  // namespace app::desktop
