// The game's window: an SDL2 window with an OpenGL 3.3 core context, and Dear ImGui set up
// on it.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "app/desktop/render_settings.h"
#include "app/desktop/ui_fonts.h"

struct SDL_Window;
struct ImDrawData;

namespace app::desktop {

struct WindowOptions {
  std::string title = "Quillmoor";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  Antialiasing antialiasing = Antialiasing::Auto;
};

/// Opens the window and context (throws std::runtime_error with SDL's reason when it
/// cannot) and initialises ImGui's SDL2 and OpenGL3 backends. One per process.
class GlWindow {
 public:
  explicit GlWindow(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  /// Size in window coordinates (events, UI layout) and in pixels (GL viewport).
  glm::ivec2 size() const;
  glm::ivec2 drawableSize() const;
  const UiFonts& fonts() const { return fonts_; }
  const std::string& glVersion() const { return glVersion_; }
  /// Samples per pixel of the window's framebuffer (0: no multisampling).
  int samples() const { return samples_; }
  /// The GL draws on the CPU (Mesa's llvmpipe, softpipe or swrast).
  bool softwareGl() const { return softwareGl_; }

  /// Starts an ImGui frame (backends first, then ImGui::NewFrame is left to the caller so
  /// that the pointer can be set in between).
  void beginImGuiBackends();
  /// Draws ImGui's lists; returns the number of draw calls this made.
  int renderImGui(ImDrawData* data);
  void swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  UiFonts fonts_;
  std::string glVersion_;
  int samples_ = 0;
  bool softwareGl_ = false;
};

/// Draw calls ImGui's OpenGL3 backend makes for the data (one per command with elements).
int imguiDrawCalls(const ImDrawData* data);

}  // namespace app::desktop
