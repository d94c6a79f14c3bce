// The real village scene's sounds: the music from the start, the coins of a gold mine's
// collection, and the HUD's click and till; every sound object the village's components name
// has an audio source with a clip.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/data/registry.h"
#include "engine/log.h"
#include "state/reset_tables.h"
#include "support/game_harness.h"
#include "village/catalogue/gecomprasoutros.h"
#include "village/construction/ger_comprahut.h"
#include "village/construction/sample2timer.h"
#include "village/manager/gerenciador.h"
#include "village/placement/scene_test.h"
#include "village/producers/producer.h"
#include "village/shop/ger_resource.h"
#include "village/shop/loja.h"

namespace {

using testing_support::GameHarness;

// Runs the real gameplay scene and checks which sounds are recorded when the player taps a mine or
// presses buttons in the HUD. The fixture fills the preferences, loads the scene and lets it run
// for two seconds, so each test begins in a village whose music is already playing. Tests then act
// through taps, presses or components and read the play counts. The last test plays nothing: it
// walks through the scene's components and follows their sound references.
constexpr const char* kMine = "/Gold Mine 1";

class VillageSounds : public testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStderr(false);
    // Preferences are written before the scene loads, so its components find them from their first
    // frame.
    for (const auto* table : {&state::reset_tables::once(), &state::reset_tables::everyFrame()}) {
      state::InternedWrites(g.prefs, *table).writeTo(g.prefs);
    }
    // Set after the tables are written, so this value stands whatever they contain.
    g.prefs.setInt("tutorial1", 30);
    ASSERT_TRUE(g.load("gameplay"));
    g.run(2.0);
  }
  void TearDown() override { engine::setLogToStderr(true); }
  engine::AudioService& audio() { return g.engine.audio(); }

  GameHarness g;
};

TEST_F(VillageSounds, TheMusicLoopsFromTheStart) {
  // SetUp has already run two seconds of the scene, so the one play was made without any action by
  // the test.
  EXPECT_EQ(audio().playCount("village_music"), 1);
  auto& music = g.component<engine::AudioSource>("/Sounds/Village Music");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop);
  g.run(30.0);  // longer than the loop
  EXPECT_TRUE(music.isPlaying());
  // Still 1 after the music has gone round: a loop counts as a single play.
  EXPECT_EQ(audio().playCount("village_music"), 1);
}

TEST_F(VillageSounds, CollectingAGoldMinePlaysTheCoins) {
  auto& mine = g.component<village::goldmine>(kMine);
  // Resetting first gives the mine a known starting point, and the trusted clock then moves on
  // without running 1000 seconds of frames.
  mine.resetar();
  g.step(2);
  g.trusted.advanceSeconds(1000.0);  // the level-1 mine now holds 100
  g.step(2);
  // Checks the setup: without something to collect, the missing sound below would say nothing
  // about the collection.
  ASSERT_GT(mine.goldmine1, 2.0f);
  // Read just before the tap, so the later comparison covers only what the collection adds.
  const int gold = g.i("moeda");

  g.tap(kMine);
  g.run(0.5);
  EXPECT_GT(g.i("moeda"), gold);
  EXPECT_EQ(audio().playCount("coin"), 1);
  const engine::PlayRecord& r = audio().recent().back();
  EXPECT_EQ(r.clip, "coin");
  EXPECT_EQ(r.object, "/Gold Mine 1/Collect Sound");
  EXPECT_GT(r.volume, 0.0f);
}

TEST_F(VillageSounds, AMineWithNothingToCollectIsSilent) {
  g.component<village::goldmine>(kMine).resetar();  // production starts from nothing now
  g.step(2);
  // The trusted clock is not advanced here, so the mine has next to nothing when it is tapped.
  g.tap(kMine);
  g.run(0.5);
  EXPECT_EQ(audio().playCount("coin"), 0);
}

TEST_F(VillageSounds, ClosingTheShopClicksAndABuyRingsTheTill) {
  ASSERT_TRUE(g.press("/Village HUD/UIgame/Shop Button"));
  g.step();
  ASSERT_TRUE(g.press("/Village HUD/Shop/Close"));
  // The count covers both presses, so opening the shop must not click; only closing it does.
  EXPECT_EQ(audio().playCount("click"), 1);

  g.prefs.setInt("gema", 5);
  ASSERT_TRUE(g.press("/Village HUD/UIgame/Shop Button"));
  g.step();
  ASSERT_TRUE(g.press("/Village HUD/Shop/Categories/Resources"));
  g.step();
  ASSERT_TRUE(g.press("/Village HUD/Shop/Resources/Offers/Offer 1/Buy"));
  // The till is recorded by the press itself, with no frame stepped in between.
  EXPECT_EQ(audio().playCount("buy"), 1);
}

TEST_F(VillageSounds, MuteSilencesTheMusicAtOnceAndPauseHoldsIt) {
  // The feed is switched on after the music began, so what matters here is a Change for a voice
  // that already exists, not a Start.
  audio().setFeedEnabled(true);
  audio().setMute(true);
  g.step();
  bool silenced = false;
  for (const engine::VoiceEvent& e : audio().takeEvents()) {
    if (e.kind == engine::VoiceEvent::Kind::Change && e.gain == 0.0f) silenced = true;
  }
  EXPECT_TRUE(silenced);
  // Muting sets the gain to 0 but does not stop the voice, so the music can be heard again without
  // a restart.
  EXPECT_TRUE(g.component<engine::AudioSource>("/Sounds/Village Music").isPlaying());
}

/// The sound objects the components of type T name, with where they are named.
template <class T, class... Fields>
void collectSounds(engine::Scene& scene,
                   std::vector<std::pair<std::string, engine::ObjectRef>>& out, Fields... fields) {
  for (engine::GameObject* o : scene.objectsInOrder()) {
    for (const auto& c : o->components()) {
      // The cast picks out components of type T, including types derived from it. The fold
      // expression below then adds one entry for each member pointer passed, so SceneTest, with
      // pick1 and picked1, gives two entries per component.
      auto* t = dynamic_cast<T*>(c.get());
      if (!t) continue;
      (out.emplace_back(o->path() + " " + c->typeName(), t->*fields), ...);
    }
  }
}

TEST_F(VillageSounds, EverySoundObjectTheVillageNamesHasAnAudioSourceWithAClip) {
  std::vector<std::pair<std::string, engine::ObjectRef>> sounds;
  engine::Scene& scene = g.engine.scene();
  collectSounds<village::goldmine>(scene, sounds, &village::goldmine::somcoleta);
  collectSounds<village::elixirmine>(scene, sounds, &village::elixirmine::somcoleta);
  collectSounds<village::Sample2timer>(scene, sounds, &village::Sample2timer::somconcluir);
  collectSounds<village::gerenciador>(scene, sounds, &village::gerenciador::click);
  collectSounds<village::ger_resource>(scene, sounds, &village::ger_resource::click);
  collectSounds<village::loja>(scene, sounds, &village::loja::buy);
  collectSounds<village::ger_comprahut>(scene, sounds, &village::ger_comprahut::click);
  collectSounds<village::gecomprasoutros>(scene, sounds, &village::gecomprasoutros::click);
  collectSounds<village::SceneTest>(scene, sounds, &village::SceneTest::pick1,
                                    &village::SceneTest::picked1);
  // Guards against an empty or nearly empty list, for which the loop below would pass without
  // checking much.
  EXPECT_GT(sounds.size(), 50u);
  for (const auto& [where, ref] : sounds) {
    // This must end the test on failure, because the next lines use the object.
    ASSERT_TRUE(ref.get()) << where << " names no sound object";
    auto* source = ref.get()->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr) << where << ": " << ref.get()->path();
    EXPECT_FALSE(source->clip.empty()) << where;
  }
}

}  // namespace
