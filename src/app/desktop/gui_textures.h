// The GUI's pictures (icons, portraits): PNGs of the asset folder as GL textures, by name.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace app::desktop {

/// Loads each named picture once, on first use, while the GL context is current.
class GuiTextures {
 public:
  /// `pathOf` names the file of a picture (empty: no such picture).
  explicit GuiTextures(std::function<std::filesystem::path(const std::string&)> pathOf)
      : pathOf_(std::move(pathOf)) {}
  ~GuiTextures();
  GuiTextures(const GuiTextures&) = delete;
  GuiTextures& operator=(const GuiTextures&) = delete;

  /// The GL texture of the picture, or 0 when it has no file or cannot be read.
  unsigned texture(std::string_view name);

 private:
  std::function<std::filesystem::path(const std::string&)> pathOf_;
  std::unordered_map<std::string, unsigned> loaded_;  // 0: tried, no picture
};

}  // namespace app::desktop
