// The GUI pass's shared parts: colour-tagged labels as plain labels, and the scripted GUI used by
// tests (records controls and presses buttons on request).
#include "engine/gui.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/text_markup.h"

namespace engine {

// Provides turning for drawn content, plain-text fallback for tagged labels, window stacking that
// persists between passes, and a GUI that records controls instead of drawing them. In the
// scripted GUI, beginPass settles the previous window order, empties the record and activates
// queued presses. Controls then shift their rectangles by the open groups and are recorded with
// the innermost layer, while buttons and text fields take their answers from queues. pressedAt
// combines those records with the window ranks to find the topmost control at a point.
void GuiTurn::rotate(float degrees, glm::vec2 pivot) {
  // p -> R(p - pivot) + pivot applied after the turn so far: R(R0 p + o0 - pivot) + pivot.
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  const glm::vec2 d = offset_ - pivot;
  // From an unturned state, 90 degrees about (10, 0) gives the offset (10, -10); apply() then maps
  // (10, 0) back to itself, as a pivot must.
  offset_ = glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y) + pivot;
  degrees_ += degrees;
}

glm::vec2 GuiTurn::apply(glm::vec2 p) const {
  // y grows downwards on screen, so a positive angle turns clockwise as seen.
  const float a = glm::radians(degrees_), c = std::cos(a), s = std::sin(a);
  return glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y) + offset_;
}

void Gui::markupLabel(GuiRect r, std::string_view text) {
  label(r, stripMarkup(text));
}

void GuiWindowStack::drawn(std::string_view id) {
  if (std::find(seen_.begin(), seen_.end(), id) == seen_.end()) seen_.emplace_back(id);
}

// Windows drawn this pass keep their earlier relative order and newcomers go on top. With a stack
// of A, B and C, B drawn now, the result is B, C.
std::vector<std::string> GuiWindowStack::order() const {
  auto seen = [&](const std::string& id) {
    return std::find(seen_.begin(), seen_.end(), id) != seen_.end();
  };
  std::vector<std::string> now;
  for (const std::string& id : stack_)
    if (seen(id)) now.push_back(id);
  for (const std::string& id : seen_)  // the new ones, over the others
    if (std::find(stack_.begin(), stack_.end(), id) == stack_.end()) now.push_back(id);
  return now;
}

int GuiWindowStack::rank(std::string_view id) const {
  const std::vector<std::string> now = order();
  auto it = std::find(now.begin(), now.end(), id);
  return it == now.end() ? -1 : static_cast<int>(it - now.begin());
}

void GuiWindowStack::endPass() {
  // order() reads both lists, so it must run before seen_ is cleared. A window left out for a pass
  // loses its place and returns on top as a new one.
  stack_ = order();
  seen_.clear();
}

void ScriptedGui::beginPass() {
  // Settling the last pass here, not when it finishes, keeps its window ranks available to
  // pressedAt between passes.
  windows_.endPass();
  layers_.clear();
  items_.clear();
  groupStack_.clear();
  turn_.reset();
  // Presses queued earlier become active for this pass only; those that no button claimed in the
  // last pass are discarded by the assignment.
  activePresses_ = std::move(pressQueue_);
  pressQueue_.clear();
}

bool ScriptedGui::drew(std::string_view kind, std::string_view text) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& i) { return i.kind == kind && i.text == text; });
}

void ScriptedGui::record(std::string kind, GuiRect r, std::string text, float angle) {
  Item item;
  item.kind = std::move(kind);
  item.rect = r;
  item.text = std::move(text);
  item.angle = angle;
  if (!layers_.empty()) {
    item.band = layers_.back().first;
    item.layer = layers_.back().second;
  }
  items_.push_back(std::move(item));
}

void ScriptedGui::beginLayer(GuiBand band, std::string_view id) {
  layers_.emplace_back(band, band == GuiBand::Window ? std::string(id) : std::string());
  if (band == GuiBand::Window) windows_.drawn(id);
}

void ScriptedGui::endLayer() {
  if (!layers_.empty()) layers_.pop_back();
}

const ScriptedGui::Item* ScriptedGui::pressedAt(glm::vec2 p) const {
  const Item* top = nullptr;
  // The band decides first; the window rank matters only between two items in the window band.
  auto key = [&](const Item& i) {
    return std::pair(static_cast<int>(i.band),
                     i.band == GuiBand::Window ? windows_.rank(i.layer) : 0);
  };
  for (const Item& i : items_) {  // drawing order: a later one of the same place is over
    if (i.kind == "label" || i.kind == "markupLabel" || i.kind == "texture" || i.kind == "focus")
      continue;
    const GuiRect& r = i.rect;
    // Left and top edges are inside, right and bottom edges outside, so controls that share an
    // edge never both match a point on it.
    if (p.x < r.x || p.y < r.y || p.x >= r.x + r.w || p.y >= r.y + r.h) continue;
    if (!top || key(i) >= key(*top)) top = &i;
  }
  return top;
}

// Sums every open group: with groups at (10, 20) and (5, 5), a control at (1, 1) lands at (16,
// 26).
GuiRect ScriptedGui::offset(GuiRect r) const {
  for (glm::vec2 o : groupStack_) {
    r.x += o.x;
    r.y += o.y;
  }
  return r;
}

void ScriptedGui::label(GuiRect r, std::string_view text) {
  record("label", offset(r), std::string(text));
}
void ScriptedGui::markupLabel(GuiRect r, std::string_view text) {
  record("markupLabel", offset(r), std::string(text));
}
void ScriptedGui::box(GuiRect r, std::string_view text) {
  record("box", offset(r), std::string(text));
}
bool ScriptedGui::button(GuiRect r, std::string_view text) {
  record("button", offset(r), std::string(text));
  auto it = std::find(activePresses_.begin(), activePresses_.end(), text);
  if (it == activePresses_.end()) return false;
  // One queued press answers one button, so of two buttons with the same text the first drawn
  // takes it.
  activePresses_.erase(it);
  return true;
}
std::string ScriptedGui::textField(GuiRect r, std::string_view text, int maxLength) {
  record("textField", offset(r), std::string(text));
  // Queued text goes to whichever field is drawn next, regardless of any focus name; with nothing
  // queued the field keeps its text.
  if (typeQueue_.empty()) return std::string(text);
  std::string typed = std::move(typeQueue_.front());
  typeQueue_.erase(typeQueue_.begin());
  // A negative limit means unlimited. The length counts bytes, so "abcdef" with a limit of 4
  // becomes "abcd".
  if (maxLength >= 0 && static_cast<int>(typed.size()) > maxLength) typed.resize(maxLength);
  return typed;
}
void ScriptedGui::focusNextField(std::string_view name) {
  record("focus", {}, std::string(name));
}
bool ScriptedGui::toggle(GuiRect r, bool value, std::string_view text) {
  record("toggle", offset(r), std::string(text));
  // Reusing button() lets a queued press with the toggle's caption flip it, and also records a
  // second item of kind "button" over the same rectangle.
  return button(r, text) ? !value : value;
}
float ScriptedGui::horizontalSlider(GuiRect r, float value, float, float) {
  record("slider", offset(r), std::to_string(value));
  return value;
}
void ScriptedGui::drawTexture(GuiRect r, std::string_view texture) {
  GuiRect s = offset(r);
  if (turn_.turned()) {
    // The recorded rectangle keeps its size and moves with its turned centre.
    const glm::vec2 c = turn_.apply({s.x + s.w / 2, s.y + s.h / 2});
    s.x = c.x - s.w / 2;
    s.y = c.y - s.h / 2;
  }
  record("texture", s, std::string(texture), turn_.degrees());
}
void ScriptedGui::beginGroup(GuiRect r) {
  // The corner is pushed unshifted because offset() adds up the whole stack; shifting it here
  // would count outer groups twice.
  groupStack_.push_back({r.x, r.y});
}
void ScriptedGui::endGroup() {
  if (!groupStack_.empty()) groupStack_.pop_back();
}
glm::vec2 ScriptedGui::beginScrollView(GuiRect r, glm::vec2 scroll, GuiRect) {
  // Scrolling moves the content the opposite way: in a view at y 100 scrolled by 30, content at y
  // 0 is recorded at 70.
  groupStack_.push_back({r.x - scroll.x, r.y - scroll.y});
  return scroll;
}
void ScriptedGui::endScrollView() {
  endGroup();
}
void ScriptedGui::beginWindow(std::string_view, GuiRect r, std::string_view title) {
  record("window", offset(r), std::string(title));
  groupStack_.push_back({r.x, r.y});
}
void ScriptedGui::endWindow() {
  endGroup();
}

}  // namespace engine
