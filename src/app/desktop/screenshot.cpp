// glReadPixels into a PNG through stb_image_write.
#include "app/desktop/screenshot.h"

#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "app/desktop/gl.h"

namespace app::desktop {

// Copies the back buffer to memory, turns it upside down and writes it as a PNG, so it must run
// before the buffers are swapped.
void saveScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("screenshot: the window has no size");
  const auto row = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
  // Rows are packed tightly: at width 5 a row is 15 bytes, and the default alignment of 4 would
  // pad it to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up, a PNG's top-down.
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    std::memcpy(&flipped[static_cast<std::size_t>(y) * row],
                &pixels[static_cast<std::size_t>(height - 1 - y) * row], row);
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
    throw std::runtime_error("screenshot: cannot write " + path);
  }
}

}  // namespace app::desktop
