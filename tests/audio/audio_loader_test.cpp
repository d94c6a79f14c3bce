// Scene data that names sounds: a clip that is not in the sounds folder stops the scene from
// loading, with an error naming file, object, field and the missing sound file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/data/scene_loader.h"
#include "support/game_harness.h"
#include "support/temp_assets.h"

namespace {

using testing_support::GameHarness;
using testing_support::TempAssets;

std::string speakerScene(const std::string& clip) {
  return R"({"objects": [{"name": "Box", "children": [{"name": "Speaker", "components": [
           {"type": "AudioSource", "clip": )" +
         clip + "}]}]}]}";
}

/// The loader's message for a scene with one speaker playing `clip`, or "" when it loads.
std::string loadError(GameHarness& g, const std::string& clip) {
  try {
    g.loadJson(speakerScene(clip));
  } catch (const engine::SceneDataError& e) {
    return e.what();
  }
  return "";
}

struct BadClip {
  const char* name;
  const char* clip;  ///< as JSON
  const char* says;  ///< part of the message after the field
};

void PrintTo(const BadClip& c, std::ostream* os) { *os << c.clip; }

class LoaderClip : public testing::TestWithParam<BadClip> {};

TEST_P(LoaderClip, IsAnErrorNamingFileObjectFieldAndSound) {
  GameHarness g;
  const std::string error = loadError(g, GetParam().clip);
  EXPECT_NE(error.find("inline scene: object '/Box/Speaker': field 'AudioSource.clip': "),
            std::string::npos)
      << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(g.find("Box"), nullptr) << "nothing of the file is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderClip,
    testing::Values(BadClip{"MissingFile", R"("trumpet")", "no sound file "},
                    BadClip{"MissingFileNamesThePath", R"("trumpet")", "sounds/trumpet.wav"},
                    BadClip{"NotAPlainName", R"("../scenes/gameplay")", "is not a sound name"},
                    BadClip{"NotAString", "12", "expected a sound name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoaderClipCheck, ShippedClipsAndNoClipLoad) {
  GameHarness g;
  EXPECT_EQ(loadError(g, R"("coin")"), "");
  EXPECT_EQ(g.component<engine::AudioSource>("Box/Speaker").clip.name, "coin");
  GameHarness h;
  EXPECT_EQ(loadError(h, "null"), "");
  EXPECT_TRUE(h.component<engine::AudioSource>("Box/Speaker").clip.empty());
}

TEST(LoaderClipCheck, AFileWithoutAListedLengthIsAnError) {
  TempAssets assets;
  std::filesystem::create_directories(assets.root() / "sounds");
  assets.write("sounds/beep.wav", "RIFF");  // only its presence matters to the loader
  assets.write("sounds/sounds.json", R"({"boop": 0.5})");
  GameHarness g(assets.root());
  const std::string error = loadError(g, R"("beep")");
  EXPECT_NE(error.find("sounds.json does not list 'beep'"), std::string::npos) << error;
}

}  // namespace
