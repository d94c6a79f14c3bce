// SDL2 window and GL context creation; ImGui backend set-up and teardown.
#include "app/desktop/gl_window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/desktop/desktop_client.h"
#include "app/desktop/gl.h"

namespace app::desktop {

namespace {

void requestContext(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

bool isSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const std::string_view r(renderer);
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (r.find(name) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

GlWindow::GlWindow(const WindowOptions& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw NoDisplayError(std::string("no display to open a window on (") + SDL_GetError() + ")");
  }
  // Without a display SDL falls back to drawing off screen, where nobody would see the game
  // (and nothing would ever close it). That is only wanted when asked for by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_Quit();
    throw NoDisplayError("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)");
  }
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A window larger than the screen would leave the HUD's right and bottom edges out of sight
  // (the panels are placed from those edges): on a small screen the window takes what fits.
  int width = o.width, height = o.height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  // Smooth edges when the driver offers them; a plain context otherwise. Which GL it is
  // only shows once a context exists: a software one made with samples is made again
  // without, unless multisampling was asked for.
  std::vector<int> tries = {4, 0};
  if (o.antialiasing == Antialiasing::Off) tries = {0};
  for (std::size_t i = 0; i < tries.size(); ++i) {
    requestContext(tries[i]);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags);
    if (!window_) continue;
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      SDL_GL_MakeCurrent(window_, context_);
      softwareGl_ = isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
      const bool retry = tries[i] > 0 && softwareGl_ && o.antialiasing == Antialiasing::Auto &&
                         i + 1 < tries.size();
      if (!retry) {
        samples_ = tries[i];
        break;
      }
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_ || !context_) {
    std::string why = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("cannot open an OpenGL 3.3 core window: " + why);
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  if (const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION))) glVersion_ = v;
  if (samples_ > 0) {
    glEnable(GL_MULTISAMPLE);
  } else {
    glDisable(GL_MULTISAMPLE);
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // layout comes from the game, nothing to remember
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 8.0f;
  style.FrameRounding = 6.0f;
  fonts_.load();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

GlWindow::~GlWindow() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

glm::ivec2 GlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void GlWindow::beginImGuiBackends() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
}

int GlWindow::renderImGui(ImDrawData* data) {
  ImGui_ImplOpenGL3_RenderDrawData(data);
  return imguiDrawCalls(data);
}

void GlWindow::swap() {
  SDL_GL_SwapWindow(window_);
}

int imguiDrawCalls(const ImDrawData* data) {
  if (!data) return 0;
  int calls = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
      if (!cmd.UserCallback && cmd.ElemCount > 0) ++calls;
    }
  }
  return calls;
}

}  // namespace app::desktop
