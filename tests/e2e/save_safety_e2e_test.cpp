// The quillmoor command keeps saves safe: the inspector only reads (and says when a save is
// damaged), prints every key on one line, one process holds a save at a time, and runs whose
// clocks would leave the calendar are refused before anything is written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/prefs/prefs_store.h"
#include "quillmoor_process.h"

namespace {

namespace fs = std::filesystem;
using e2e::quillmoor;
using e2e::Result;

/// Every file of a directory with its bytes.
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& dir) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    out.emplace_back(e.path().filename().string(),
                     std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // The iterator yields entries in no fixed order, so the pairs are sorted by name to make two
  // snapshots comparable with ==.
  std::sort(out.begin(), out.end());
  return out;
}

// `extra` goes last, so its first element is the subcommand (`set`, `get` or `dump`) and the rest
// are that command's arguments.
std::vector<std::string> prefsArgs(const std::string& save, std::vector<std::string> extra) {
  std::vector<std::string> args = {"prefs", "--save-dir", save};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

TEST(SaveSafety, TheInspectorReportsADamagedSaveAndChangesNothing) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  ASSERT_EQ(quillmoor(prefsArgs(save, {"set", "moeda", "int", "750"})).status, 0);
  // Damage the file's header page.
  {
    // Opening with both in and out keeps the existing bytes; out alone would truncate the file.
    // The enclosing block closes the stream, so the damage is on disk before the snapshot.
    std::fstream f(fs::path(save) / "prefs.sqlite3",
                   std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    // An SQLite file starts with a 100-byte header that opens with a fixed signature. Overwriting
    // exactly those bytes leaves a file of the same length that no longer reads as a database.
    f << std::string(100, '\x7f');
  }
  // Taken after the damage, so the comparisons below cover only what the inspector does. A side
  // file left in the folder would show up as an extra entry.
  const auto before = snapshot(save);
  // The first element spells out its type because a loop over a braced list cannot deduce one from
  // bare braces.
  for (const auto& command : {std::vector<std::string>{"dump"}, {"get", "moeda"}}) {
    Result r = quillmoor(prefsArgs(save, command));
    EXPECT_EQ(r.status, 1) << command[0];
    EXPECT_TRUE(r.errHas("is damaged")) << r.err;
    EXPECT_TRUE(r.errHas("nothing was changed")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(snapshot(save), before) << command[0];
  }
}

TEST(SaveSafety, DumpPrintsEveryKeyOnOneLineAndSetRefusesControlCharacters) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  ASSERT_EQ(
      quillmoor(prefsArgs(save, {"set", "usuario", "string", "a\nforged 1 2\t\"q\"\\"})).status, 0);
  // Printed raw, this key would split the dump into "bad" and a second line reading "moeda int 999
  // int 1". A newline is accepted in a value, as just above, but not in a key.
  Result refused = quillmoor(prefsArgs(save, {"set", "bad\nmoeda int 999", "int", "1"}));
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(refused.errHas("control character")) << refused.err;
  // A key written by something else still cannot forge a line.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((fs::path(save) / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    // Inserting through SQLite goes round the key check of `set`, so here only the escaping on
    // output can keep the entry on one line.
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('x' || char(10) || 'gema int 99 y', 1, 5)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  Result dump = quillmoor(prefsArgs(save, {"dump"}));
  ASSERT_EQ(dump.status, 0) << dump.err;
  // Spaces inside a key come out as \x20, so the key stays a single field. The value is the last
  // field of its line and keeps its spaces.
  EXPECT_EQ(dump.out,
            "usuario string a\\nforged 1 2\\t\\\"q\\\"\\\\\n"
            "x\\ngema\\x20int\\x2099\\x20y int 5\n");
  EXPECT_EQ(quillmoor(prefsArgs(save, {"get", "usuario"})).out, "a\\nforged 1 2\\t\\\"q\\\"\\\\\n");
}

TEST(SaveSafety, ASecondProcessIsRefusedNamingTheOneThatHoldsTheSave) {
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  // The test process itself plays the game that holds the save, which is why the messages must
  // name its own pid.
  auto held = platform::PrefsStore::open(save);
  held->setInt("moeda", 750);
  // The `get` further down runs in another process and sees only what has reached the file.
  held->flush();
  const std::string pid = "(pid " + std::to_string(::getpid()) + ")";

  Result set = quillmoor(prefsArgs(save, {"set", "moeda", "int", "1"}));
  EXPECT_EQ(set.status, 1);
  EXPECT_TRUE(set.errHas("in use by another quillmoor " + pid)) << set.err;
  Result run = quillmoor({"run", "--headless", "--save-dir", save, "--clock-start",
                          "2026-01-01T00:00:00Z", "--frames", "5"});
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(run.errHas(pid)) << run.err;
  // Reading goes on while the game holds the save.
  EXPECT_EQ(quillmoor(prefsArgs(save, {"get", "moeda"})).out, "750\n");

  held.reset();  // nothing was lost, and the save is free again
  // Still 750, so the refused `set` to 1 left no trace either.
  EXPECT_EQ(quillmoor(prefsArgs(save, {"get", "moeda"})).out, "750\n");
  EXPECT_EQ(quillmoor(prefsArgs(save, {"set", "moeda", "int", "1"})).status, 0);
}

TEST(SaveSafety, ClocksThatWouldLeaveTheCalendarAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::string clockStart;
    std::string script;
    std::string named;
  };
  std::string manyCenturies;
  for (int i = 0; i < 90; ++i) manyCenturies += "at 1 clock +3155000000\n";
  const Case cases[] = {
      {"clock lines adding up past year 9999", "2026-01-01T00:00:00Z", manyCenturies,
       "s.txt:80: clock +3155000000: the trusted clock would leave the calendar"},
      {"wallclock lines back before year 1", "0050-01-01T00:00:00Z",
       "at 1 wallclock -3155000000\nat 2 wallclock -3155000000\n",
       "s.txt:1: wallclock -3155000000: the device clock would leave the calendar"},
      {"a start that runs into year 10000", "9999-12-31T23:59:50Z", "",
       "--clock-start: a run of 10 s from 9999-12-31T23:59:50Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::TempDir dir;
    const std::string save = (dir / "save").string();
    std::vector<std::string> args = {"run", "--headless",    "--save-dir",
                                     save,  "--clock-start", c.clockStart};
    if (!c.script.empty()) {
      args.push_back("--script");
      args.push_back(dir.write("s.txt", c.script));
    }
    Result r = quillmoor(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.errHas(c.named)) << r.err;
    // The folder itself must be absent. The script file lies beside it in the temp directory, so
    // writing that does not create it.
    EXPECT_FALSE(fs::exists(save));
  }
  // At the edge but inside, the run goes ahead and its end times read back.
  e2e::TempDir dir;
  const std::string save = (dir / "save").string();
  // 23:59:00 plus 10 s ends at 23:59:10, still in year 9999.
  Result ok = quillmoor({"run", "--headless", "--save-dir", save, "--clock-start",
                         "9999-12-31T23:59:00Z", "--seconds", "10"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_TRUE(ok.outHas("trusted=9999-12-31T23:59:10Z")) << ok.out;
}

}  // namespace
