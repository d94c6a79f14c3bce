// Going to the background makes the save durable at once: what components write when the
// game is paused is in the file before another frame runs, so a game killed while in the
// background keeps it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"
#include "probe_run.h"

namespace {

/// Writes "paused_mark" = 1, 2, ... when the game pauses; in the first frame after it
/// resumes it notes what the save file (not the store) holds under that key.
class PauseMark : public engine::Component {
 public:
  static inline std::filesystem::path file;
  static inline std::vector<std::string> seen;

  void onApplicationPause(bool paused) override {
    if (!paused) return;
    service<platform::PrefsStore>().setInt("paused_mark", ++pauses_);
    look_ = true;
  }
  void update() override {
    if (!look_) return;
    look_ = false;
    seen.push_back(inFile("paused_mark"));
  }
  static void reflect(engine::Reflect<PauseMark>&) {}

 private:
  static std::string inFile(const char* key) {
    sqlite3* db = nullptr;
    std::string out = "<missing>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
          SQLITE_OK) {
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) {
          out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
      }
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
  }
  int pauses_ = 0;
  bool look_ = false;
};
QUILL_COMPONENT(PauseMark);

TEST(PauseSave, WhatIsWrittenOnPauseIsInTheFileBeforeTheNextFrame) {
  probe_run::ScratchDir dir;
  PauseMark::file = dir.save() / "prefs.sqlite3";
  PauseMark::seen.clear();
  const probe_run::Outcome r = probe_run::run(
      dir, R"({ "objects": [ { "name": "Mark", "components": [ { "type": "PauseMark" } ] } ] })",
      "at 0.3 pause\nat 0.5 resume\nat 0.8 pause\nat 1 resume\n", 15);
  ASSERT_EQ(r.status, 0) << r.report;
  EXPECT_EQ(PauseMark::seen, (std::vector<std::string>{"1", "2"})) << r.report;
}

}  // namespace
