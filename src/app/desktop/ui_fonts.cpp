// Font loading for the screen UI.
#include "app/desktop/ui_fonts.h"

#include <imgui.h>

#include <filesystem>

namespace app::desktop {

namespace {

// Ascending, because forSize returns the first size that is large enough.
constexpr float kSizes[] = {16.0f, 24.0f, 36.0f, 56.0f};
const char* kCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

void UiFonts::load() {
  ImGuiIO& io = ImGui::GetIO();
  fonts_.clear();
  for (const char* path : kCandidates) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    for (float size : kSizes) {
      ImFontConfig config;
      config.OversampleH = 2;
      if (ImFont* f = io.Fonts->AddFontFromFileTTF(path, size, &config,
                                                   io.Fonts->GetGlyphRangesDefault())) {
        fonts_.push_back(f);
      }
    }
    // One typeface wins: the next path is tried only if no size loaded from this one.
    if (!fonts_.empty()) return;
  }
  fonts_.push_back(io.Fonts->AddFontDefault());
}

ImFont* UiFonts::forSize(float pixelSize) const {
  // Slight enlargement is accepted: 26 px text needs 23.4 and takes the 24 font, 27 px needs 24.3
  // and takes 36.
  for (ImFont* f : fonts_) {
    if (f->FontSize >= pixelSize * 0.9f) return f;
  }
  // Text too large for every baked size is scaled up from the biggest.
  return fonts_.empty() ? nullptr : fonts_.back();
}

}  // namespace app::desktop
