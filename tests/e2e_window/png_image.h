// Reading a screenshot back and measuring regions of it.
#pragma once

#include <stb_image.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace e2e {

struct Rgb {
  double r = 0, g = 0, b = 0;
  double distance(const Rgb& o) const {
    return std::sqrt((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b));
  }
  double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

/// A PNG loaded as 8-bit RGB.
class PngImage {
 public:
  explicit PngImage(const std::string& path) {
    int n = 0;
    pixels_.reset(stbi_load(path.c_str(), &width_, &height_, &n, 3));
  }
  bool loaded() const { return pixels_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  Rgb at(int x, int y) const {
    const std::uint8_t* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
  }
  /// Mean colour of the rectangle [x, x+w) x [y, y+h) (top-left origin).
  Rgb mean(int x, int y, int w, int h) const {
    Rgb sum;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        Rgb c = at(i, j);
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
      }
    }
    double n = static_cast<double>(w) * h;
    return {sum.r / n, sum.g / n, sum.b / n};
  }
  /// How many different colours the whole image has (capped, to stay quick).
  std::size_t distinctColours(std::size_t cap = 5000) const {
    std::set<std::uint32_t> seen;
    for (int j = 0; j < height_ && seen.size() < cap; j += 2) {
      for (int i = 0; i < width_ && seen.size() < cap; i += 2) {
        Rgb c = at(i, j);
        seen.insert((static_cast<std::uint32_t>(c.r) << 16) |
                    (static_cast<std::uint32_t>(c.g) << 8) | static_cast<std::uint32_t>(c.b));
      }
    }
    return seen.size();
  }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<std::uint8_t, Free> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace e2e
