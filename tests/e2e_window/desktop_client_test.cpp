// The window client without a display: opening it fails with NoDisplayError and leaves
// nothing behind; in particular its log sink goes, so a later log line does not reach the
// client that was never made (a retry loop, as the render benchmark's, logs on).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/desktop/desktop_client.h"
#include "engine/log.h"

namespace {

/// Unsets an environment variable for the test and puts it back afterwards.
class WithoutEnv {
 public:
  explicit WithoutEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    unsetenv(name);
  }
  ~WithoutEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DesktopClientWithoutDisplay, FailsAndLeavesNoLogSinkBehind) {
  WithoutEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  app::desktop::DesktopOptions o;
  o.session.saveDir = std::filesystem::temp_directory_path() / "quill-no-display-test";
  std::ostringstream out, err;
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(app::desktop::DesktopClient(o, out, err), app::desktop::NoDisplayError);
  }
  engine::log("a line after the failed opening");
  EXPECT_EQ(out.str().find("a line after the failed opening"), std::string::npos) << out.str();
}

}  // namespace
