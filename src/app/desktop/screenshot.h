// Saving the frame that was just drawn as a PNG.
#pragma once

#include <string>

namespace app::desktop {

/// Reads the current back buffer (width x height pixels) and writes it to `path` as an RGB
/// PNG, top row first. Throws std::runtime_error when the file cannot be written.
void saveScreenshot(const std::string& path, int width, int height);

}  // namespace app::desktop
