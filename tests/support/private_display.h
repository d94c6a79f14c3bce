// The fixture of tests that run the game in a window: a private Xvfb for each test (skipped,
// saying why, where Xvfb is not installed), a scratch folder, and the environment a windowed
// quillmoor run needs on that display.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/quillmoor_process.h"
#include "e2e_window/xvfb_server.h"

namespace testing_support {

class PrivateDisplayTest : public testing::Test {
 protected:
  /// Starts the display. A fixture that sets up more calls this first and stops when
  /// IsSkipped() or HasFatalFailure() says the display is not there.
  void SetUp() override {
    if (!e2e::XvfbServer::program()) GTEST_SKIP() << "Xvfb is not installed: no window tests";
    xvfb_ = std::make_unique<e2e::XvfbServer>();
    ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
#ifdef QUILL_E2E_ARTIFACTS  // the screenshot tests keep their pictures there
    std::filesystem::create_directories(QUILL_E2E_ARTIFACTS);
#endif
  }

  /// The environment of a window run on this display (e2e::windowRunEnv), then `extra`.
  std::vector<std::string> windowEnv(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> env = e2e::windowRunEnv(*xvfb_);
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }
  /// XDG_CONFIG_HOME in the scratch folder: the run's clock key stays the test's own.
  std::string privateConfig() const {
    return "XDG_CONFIG_HOME=" + (dir_ / "config").string();
  }

#ifdef QUILL_E2E_ARTIFACTS
  /// The path of screenshot `name` in the artifacts folder, a picture of an earlier run
  /// removed so that a run that takes none is seen.
  static std::string freshShot(const std::string& name) {
    const std::filesystem::path shot = std::filesystem::path(QUILL_E2E_ARTIFACTS) / name;
    std::filesystem::remove(shot);
    return shot.string();
  }

  /// A scripted window run that keeps its last frame as a picture.
  struct Shot {
    std::string name;    ///< the picture's file name in the artifacts folder
    std::string save;    ///< the save folder
    std::string scene;   ///< the scene it opens
    std::string script;  ///< the script's text, written to the scratch folder
    int frames;
    std::vector<std::string> args = {};  ///< more arguments of `play`
    std::vector<std::string> env = {};   ///< more environment of the run
  };
  /// Plays the run, drawing only its last two frames, and returns the picture's path; a run
  /// that fails fails the test.
  std::string shoot(const Shot& s) {
    const std::string shot = freshShot(s.name);
    const std::string script = dir_.write(s.name + ".txt", s.script);
    std::vector<std::string> args = {"play",        "--save-dir", s.save,
                                     "--scene",     s.scene,      "--script",
                                     script,        "--frames",   std::to_string(s.frames),
                                     "--draw-last", "2",          "--screenshot",
                                     shot};
    args.insert(args.end(), s.args.begin(), s.args.end());
    const e2e::Result r = e2e::quillmoor(args, windowEnv(s.env));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return shot;
  }
#endif

  std::unique_ptr<e2e::XvfbServer> xvfb_;
  e2e::TempDir dir_;
};

}  // namespace testing_support
