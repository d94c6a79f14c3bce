// Reading GUI pictures with stb_image and handing them to GL.
#include "app/desktop/gui_textures.h"

#include <stb_image.h>

#include "app/desktop/gl.h"

namespace app::desktop {

// Caches one GL texture per picture name and deletes them together at the end. Both loading and
// this destructor call GL, so the object must be destroyed while the context is still current.
GuiTextures::~GuiTextures() {
  for (const auto& [name, id] : loaded_)
    if (id != 0) glDeleteTextures(1, &id);
}

unsigned GuiTextures::texture(std::string_view name) {
  if (name.empty()) return 0;
  const std::string key(name);
  if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
  // The entry is stored as 0 before any check, so a failed name is not tried again. The reference
  // lets glGenTextures fill the entry in place.
  unsigned& id = loaded_[key];
  const std::filesystem::path path = pathOf_(key);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return id;
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels makes the pixels match the GL_RGBA upload whatever the file holds.
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) return id;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  stbi_image_free(pixels);
  return id;
}

}  // namespace app::desktop
