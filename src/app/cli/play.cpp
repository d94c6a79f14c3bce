// Playing the game from the plain `quillmoor` command.
#include "app/cli/play.h"

#include <chrono>
#include <iostream>

#include "app/session/headless_run.h"
#include "engine/data/assets.h"
#include "platform/prefs/prefs_store.h"
#include "state/scene_names.h"

namespace cli {

int play() {
  app::HeadlessOptions o;
  o.session.saveDir = platform::PrefsStore::defaultSaveDir();
  o.session.assetDir = engine::Assets::defaultRoot();
  o.session.firstScene = state::scenes::kStart;
  o.session.headless = true;
  using namespace std::chrono;
  o.session.clockStart = platform::DateTime::fromUnixSeconds(
      duration<double>(system_clock::now().time_since_epoch()).count());
  o.seconds = 10.0;
  try {
    return app::runHeadless(o, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "quillmoor: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace cli
