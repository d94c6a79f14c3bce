// Reading the game's GUI styles from their table.
#include "engine/gui_skin.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/assets.h"

namespace engine {

namespace {

// Turns the table of styles into GuiSkin values and finds them by name. GuiSkins::load passes the
// table to fromJson, which runs readSkin on each entry; that starts from a default skin and
// overwrites the fields the entry names, using readColour and readNumber. Both readers get a label
// of style and field to put in their errors. A bad value throws, so a half-read set is never
// returned.
Color readColour(const nlohmann::json& j, const std::string& where) {
  if (j.is_string())
    if (auto c = Color::parseHex(j.get<std::string>())) return *c;
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      // A non-number ends the loop early and falls through to the throw. With three numbers v[3]
      // keeps its 1, so [1, 0, 0] reads as opaque red.
      if (!j[i].is_number()) break;
      v[i] = j[i].get<float>();
      if (i + 1 == j.size()) return {v[0], v[1], v[2], v[3]};
    }
  }
  throw GuiSkinError(where + ": expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
}

float readNumber(const nlohmann::json& j, const std::string& where) {
  if (!j.is_number() || j.get<float>() < 0.0f)
    throw GuiSkinError(where + ": expected a number of at least 0");
  return j.get<float>();
}

GuiSkin readSkin(const std::string& name, const nlohmann::json& j) {
  if (!j.is_object()) throw GuiSkinError("style '" + name + "': expected an object");
  GuiSkin s;
  const std::pair<const char*, Color GuiSkin::*> colours[] = {
      {"text", &GuiSkin::text},
      {"panel", &GuiSkin::panel},
      {"panelBorder", &GuiSkin::panelBorder},
      {"title", &GuiSkin::title},
      {"button", &GuiSkin::button},
      {"buttonHover", &GuiSkin::buttonHover},
      {"buttonActive", &GuiSkin::buttonActive},
      {"buttonText", &GuiSkin::buttonText},
      {"buttonBorder", &GuiSkin::buttonBorder},
      {"field", &GuiSkin::field}};
  const std::pair<const char*, float GuiSkin::*> numbers[] = {
      {"fontSize", &GuiSkin::fontSize},
      {"rounding", &GuiSkin::rounding},
      {"borderSize", &GuiSkin::borderSize},
      {"buttonBorderSize", &GuiSkin::buttonBorderSize}};
  for (const auto& [key, value] : j.items()) {
    const std::string where = "style '" + name + "', " + key;
    bool known = false;
    for (const auto& [field, member] : colours)
      if (key == field) {
        s.*member = readColour(value, where);
        known = true;
      }
    for (const auto& [field, member] : numbers)
      if (key == field) {
        s.*member = readNumber(value, where);
        known = true;
      }
    // A key in neither list is refused, so a misspelt field does not silently leave the default in
    // place.
    if (!known) throw GuiSkinError(where + ": no such field");
  }
  // readNumber lets 0 through, which suits rounding and borders but not a font size.
  if (s.fontSize <= 0.0f) throw GuiSkinError("style '" + name + "', fontSize: must be above 0");
  return s;
}

}  // namespace

const GuiSkin* GuiSkins::find(std::string_view name) const {
  auto it = skins_.find(name);
  return it == skins_.end() ? nullptr : &it->second;
}

GuiSkins GuiSkins::fromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw GuiSkinError("styles: expected an object of styles by name");
  GuiSkins skins;
  for (const auto& [name, value] : j.items()) skins.add(name, readSkin(name, value));
  return skins;
}

GuiSkins GuiSkins::load(Assets& assets) {
  std::error_code ec;
  // The error_code overload reports a missing path as false instead of throwing, so a game without
  // the table gets an empty set.
  if (!std::filesystem::is_regular_file(assets.tablePath("gui_skins"), ec)) return {};
  return fromJson(*assets.table("gui_skins"));
}

}  // namespace engine
