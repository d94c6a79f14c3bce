// The window's sound: every shipped clip decodes with SDL to the length the headless runs
// use, and the game in a window under Xvfb opens SDL's dummy audio device and feeds it the
// village's sounds (skipped, saying why, without Xvfb or without an audio driver).
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "e2e/quillmoor_process.h"
#include "support/private_display.h"
#include "support/save_prefs.h"

namespace {

namespace fs = std::filesystem;

TEST(ShippedClips, DecodeToTheLengthsHeadlessRunsUse) {
  const fs::path folder = fs::path(QUILL_ASSET_DIR) / "sounds";
  std::ifstream in(folder / "sounds.json");
  ASSERT_TRUE(in) << "no sounds.json";
  const nlohmann::json lengths = nlohmann::json::parse(in);
  int clips = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() != ".wav") continue;
    const std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(e.path().c_str(), &spec, &data, &bytes), nullptr) << SDL_GetError();
    const double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    const double seconds = bytes / frameBytes / spec.freq;
    SDL_FreeWAV(data);
    ASSERT_TRUE(lengths.contains(name)) << "not listed in sounds.json";
    EXPECT_NEAR(lengths[name].get<double>(), seconds, 0.001);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_LE(seconds, 15.0);
    ++clips;
  }
  EXPECT_EQ(clips, static_cast<int>(lengths.size())) << "every listed clip has its file";
}

using WindowSound = testing_support::PrivateDisplayTest;

TEST_F(WindowSound, TheDummyDeviceOpensAndIsFedTheVillagesSounds) {
  const std::string save = (dir_ / "save").string();
  ASSERT_NO_FATAL_FAILURE(testing_support::newVillagePastTutorial(save));

  // The run environment names SDL's dummy sound driver.
  const std::string script = dir_.write("s.txt",
                                        "at 1 press \"/Village HUD/UIgame/Shop Button\"\n"
                                        "at 1.5 press \"/Village HUD/Shop/Close\"\n");
  e2e::Result r = e2e::quillmoor({"play", "--save-dir", save, "--scene", "gameplay", "--script",
                                  script, "--frames", "150", "--no-draw"},
                                 windowEnv());
  if (r.outHas("audio: no sound")) {
    GTEST_SKIP() << "no audio driver here: " << r.out.substr(r.out.find("audio: no sound"), 120);
  }
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(r.outHas("audio: device opened: driver dummy")) << r.out;
  std::smatch m;
  const std::regex played(R"(audio: played (\d+) sounds, (\d+) clips decoded)");
  ASSERT_TRUE(std::regex_search(r.out, m, played)) << r.out;
  // The music from the start and the shop's close click.
  EXPECT_GE(std::stoi(m[1]), 2) << r.out;
  EXPECT_GE(std::stoi(m[2]), 2) << r.out;
  EXPECT_FALSE(r.outHas("cannot be decoded")) << r.out;
}

}  // namespace
