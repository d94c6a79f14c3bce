// Named looks of the immediate-mode GUI: fonts, text, panel and button colours, borders.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/color.h"

namespace engine {

class Assets;

/// How the controls of one style look. A front end maps it onto its own widgets.
struct GuiSkin {
  float fontSize = 16.0f;                         ///< labels and button captions, pixels
  Color text{1.0f, 1.0f, 1.0f, 1.0f};             ///< labels (multiplied by the GUI tint)
  Color panel{0.07f, 0.08f, 0.12f, 0.78f};        ///< boxes, windows, scrolled areas
  Color panelBorder{0.0f, 0.0f, 0.0f, 0.86f};     ///< the rim of boxes and windows
  Color title{0.16f, 0.2f, 0.32f, 1.0f};          ///< a window's title bar, focused or not
  Color button{0.26f, 0.59f, 0.98f, 0.85f};       ///< a button at rest
  Color buttonHover{0.36f, 0.66f, 1.0f, 1.0f};    ///< under the pointer
  Color buttonActive{0.06f, 0.53f, 0.98f, 1.0f};  ///< held down
  Color buttonText{1.0f, 1.0f, 1.0f, 1.0f};
  Color buttonBorder{0.0f, 0.0f, 0.0f, 0.0f};
  Color field{0.16f, 0.29f, 0.48f, 0.54f};  ///< text fields, toggles and sliders
  float rounding = 6.0f;                    ///< corner radius of boxes and buttons
  float borderSize = 1.5f;                  ///< rim width of boxes; buttons get one when > 0
  float buttonBorderSize = 0.0f;

  friend bool operator==(const GuiSkin&, const GuiSkin&) = default;
};

/// Thrown when a style description is not valid; the message names the style and field.
struct GuiSkinError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The game's styles by name.
class GuiSkins {
 public:
  /// Adds or replaces a style.
  void add(std::string name, GuiSkin skin) { skins_[std::move(name)] = skin; }
  /// The style of this name, or null (the front end's own look).
  const GuiSkin* find(std::string_view name) const;
  std::size_t size() const { return skins_.size(); }

  /// Reads {"name": {field: value, ...}, ...}: fields left out keep their defaults, colours
  /// are "#rrggbb", "#rrggbbaa" or [r, g, b, a]. Throws GuiSkinError.
  static GuiSkins fromJson(const nlohmann::json& j);
  /// The table "gui_skins" of the asset folder; none when the folder has no such table.
  static GuiSkins load(Assets& assets);

 private:
  std::map<std::string, GuiSkin, std::less<>> skins_;
};

}  // namespace engine
