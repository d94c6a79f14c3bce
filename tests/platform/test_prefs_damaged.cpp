// A damaged save is moved aside intact, reported, and replaced by a new one holding what could
// still be read.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/log.h"
#include "platform/prefs/prefs_db.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_util.h"
#include "support/quiet_log.h"

using platform::PrefsStore;
using prefs_test::filesContaining;
using prefs_test::RawDb;
using prefs_test::readBytes;
using prefs_test::TempDir;
using prefs_test::writeBytes;

namespace {

using testing_support::QuietLog;

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The text in front
// differs from the header an SQLite file starts with, so the result cannot pass for a database. It
// counts towards n: garbage(8192, 1) is 22 bytes of text and 8170 random ones.
std::string garbage(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out = "not a database at all\n";
  while (out.size() < n) out.push_back(static_cast<char>(rng() & 0xff));
  return out;
}

/// The moved save files (not their -wal/-shm companions).
std::vector<std::filesystem::path> movedSaves(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& p : filesContaining(dir, ".damaged-")) {
    const std::string name = p.filename().string();
    if (!name.ends_with("-wal") && !name.ends_with("-shm")) out.push_back(p);
  }
  // Directory iteration has no set order, so sorting makes moved[0] and moved[1] the same files on
  // each run.
  std::sort(out.begin(), out.end());
  return out;
}

/// Builds a real save holding many keys, closed cleanly (everything in the main file).
void makeBigSave(const std::filesystem::path& dir) {
  auto s = PrefsStore::open(dir);
  // 3000 values of 200 bytes are 600,000 bytes, far beyond the 8 pages the damage cases ask for.
  // The recovery test compares against this same value, so the two must change together.
  for (int i = 0; i < 3000; ++i) s->setString(s->key("unbiasedTimer", i), std::string(200, 'x'));
}

struct DamageCase {
  const char* name;
  std::function<void(const TempDir&)> make;  // leaves a bad prefs.sqlite3 (and maybe a -wal)
};

// The cases run from files SQLite cannot read at all to valid databases with the wrong tables. An
// ASSERT inside one of these functions only leaves that function, and the test body carries on
// with whatever file is there.
const DamageCase kDamage[] = {
    {"garbage bytes with a garbage log",
     [](const TempDir& d) {
       writeBytes(d.file(), garbage(8192, 1));
       writeBytes(d.file().string() + "-wal", garbage(3000, 2));
     }},
    {"another program's database",
     [](const TempDir& d) {
       RawDb db(d.file());
       db.exec("CREATE TABLE scores (id INTEGER PRIMARY KEY, points INTEGER)");
       db.exec("INSERT INTO scores (points) VALUES (10), (20)");
     }},
    {"a prefs table of another layout",
     [](const TempDir& d) {
       RawDb db(d.file());
       // The table has the right name but lacks the key, type and value columns. Its moeda row
       // must not be carried over, which the key count of 0 checks.
       db.exec("CREATE TABLE prefs (name TEXT, v)");
       db.exec("INSERT INTO prefs VALUES ('moeda', 5)");
     }},
    {"a save with a smashed page",
     [](const TempDir& d) {
       makeBigSave(d.path());
       std::string bytes = readBytes(d.file());
       ASSERT_GT(bytes.size(), 8u * 4096u);
       // Overwrites bytes 16384 to 16447, which is the start of the fifth page when pages are 4096
       // bytes. The file header and the other pages stay readable, so some keys may be recovered.
       for (std::size_t i = 0; i < 64; ++i) bytes[4 * 4096 + i] = static_cast<char>(0xff);
       writeBytes(d.file(), bytes);
     }},
    {"a save cut short",
     [](const TempDir& d) {
       makeBigSave(d.path());
       const std::string bytes = readBytes(d.file());
       ASSERT_GT(bytes.size(), 8u * 4096u);
       writeBytes(d.file(), std::string_view(bytes).substr(0, bytes.size() / 2));
     }},
    {"only the first bytes of a save",
     [](const TempDir& d) {
       makeBigSave(d.path());
       // SQLite's file header is 100 bytes long, so 60 bytes do not even hold that. The temporary
       // string lives until the whole statement ends, which keeps the view into it valid during
       // the write.
       writeBytes(d.file(), std::string_view(readBytes(d.file())).substr(0, 60));
     }},
};

}  // namespace

TEST(PrefsDamaged, ADamagedSaveIsMovedAsideIntactAndTheStoreKeepsOnlyWhatReads) {
  QuietLog quiet;
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir);
    // Both files are read before the store opens, because opening moves them. A missing log reads
    // as an empty string, which is how the check further down knows there was none.
    const std::string original = readBytes(dir.file());
    const std::string wal = readBytes(dir.file().string() + "-wal");

    engine::LogCapture log;
    {
      auto s = PrefsStore::open(dir.path());
      int keys = 0;
      s->forEachSorted([&](const std::string& name, platform::PrefType) {
        ++keys;
        EXPECT_EQ(s->getString(name), std::string(200, 'x')) << name;  // only real keys
      });
      // Only the smashed page leaves the number of recovered keys open; whatever comes back must
      // still hold its full value. In the other cases nothing may be recovered.
      if (std::string(c.name) != "a save with a smashed page") {
        EXPECT_EQ(keys, 0);
      }
      s->setInt("moeda", 750);
    }

    auto moved = movedSaves(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0]), original);
    if (!wal.empty()) {
      // SQLite looks for a log under the database's own name plus -wal, so the log has to take the
      // moved file's new name to stay paired with it.
      EXPECT_EQ(readBytes(moved[0].string() + "-wal"), wal);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    // The moved file's path begins with the original path, so searching for that alone would match
    // the moved name as well. The space after it makes sure the original is named in its own
    // right.
    EXPECT_NE(log.lines()[0].find(dir.file().string() + " "), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(moved[0].string()), std::string::npos) << log.lines()[0];

    // The new save is a working one.
    auto s = PrefsStore::open(dir.path());
    EXPECT_EQ(s->getInt("moeda"), 750);
    // Still one moved file, so the replacement was not itself taken for damaged on the second
    // open.
    EXPECT_EQ(movedSaves(dir.path()).size(), 1u);
  }
}

TEST(PrefsDamaged, SomethingThatIsNotAFileInTheSavesPlaceIsMovedAside) {
  QuietLog quiet;
  TempDir dir;
  // Makes a directory under the save's name with a child inside, so the check below can tell that
  // the contents moved along with it.
  std::filesystem::create_directories(dir.file() / "left-behind");
  engine::LogCapture log;
  {
    auto s = PrefsStore::open(dir.path());
    s->setInt("moeda", 750);
  }
  auto moved = movedSaves(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(moved[0] / "left-behind"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("not a regular file"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(PrefsStore::open(dir.path())->getInt("moeda"), 750);
}

TEST(PrefsDamaged, DamageTwiceKeepsBothMovedFiles) {
  QuietLog quiet;
  TempDir dir;
  const std::string first = garbage(5000, 3), second = garbage(6000, 4);
  writeBytes(dir.file(), first);
  // The returned store is a temporary and closes at the end of the statement, so the next write
  // replaces a save nobody has open.
  PrefsStore::open(dir.path());
  writeBytes(dir.file(), second);
  PrefsStore::open(dir.path());

  auto moved = movedSaves(dir.path());
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents = {readBytes(moved[0]), readBytes(moved[1])};
  // Both moves can fall within the same second, so the contents are compared in sorted order and
  // the test does not depend on which name went to which file.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

TEST(PrefsDamaged, MovedNamesCarryTheUtcTimeAndNeverReuseAName) {
  TempDir dir;
  const std::int64_t t = 1767323045;  // 2026-01-02 03:04:05 UTC
  const std::string base = dir.file().string() + ".damaged-20260102T030405Z";
  EXPECT_EQ(platform::prefs_db::damagedName(dir.file(), t).string(), base);
  writeBytes(base, "taken");
  // The function only proposes a name: it gave the bare one until a file by that name existed, and
  // then moved on to -2.
  EXPECT_EQ(platform::prefs_db::damagedName(dir.file(), t).string(), base + "-2");
  writeBytes(base + "-2-wal", "a log left under the next name");
  // A leftover log alone is enough to rule out -2, since SQLite would pair it with a database
  // moved to that name.
  EXPECT_EQ(platform::prefs_db::damagedName(dir.file(), t).string(), base + "-3");
}

TEST(PrefsDamaged, AnEmptyFileIsANewSaveNotADamagedOne) {
  TempDir dir;
  // SQLite treats a file of zero bytes as a new, empty database. There must be neither a log line
  // nor a moved file.
  writeBytes(dir.file(), "");
  engine::LogCapture log;
  {
    auto s = PrefsStore::open(dir.path());
    s->setInt("level", 1);
  }
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(movedSaves(dir.path()).empty());
  EXPECT_EQ(PrefsStore::open(dir.path())->getInt("level"), 1);
}

TEST(PrefsDamaged, RowsThatDoNotFitTheirTypeAreSkippedAndTheRestLoads) {
  QuietLog quiet;
  TempDir dir;
  {
    auto s = PrefsStore::open(dir.path());
    s->setInt("moeda", 750);
    s->setString("usuario", "Goblin");
  }
  {
    RawDb db(dir.file());
    // The columns are key, type and value, with 1 for int and 3 for string. The rows hold text in
    // an int, a number above the int maximum of 2147483647, a type number that does not exist, and
    // a blob in a string.
    ASSERT_EQ(db.exec("INSERT INTO prefs VALUES ('text-as-int', 1, 'abc'), "
                      "('too-big', 1, 5000000000), ('no-such-type', 9, 1), "
                      "('blob-string', 3, x'00ff')"),
              SQLITE_OK);
  }
  engine::LogCapture log;
  auto s = PrefsStore::open(dir.path());
  EXPECT_EQ(s->getInt("moeda"), 750);
  EXPECT_EQ(s->getString("usuario"), "Goblin");
  for (const char* bad : {"text-as-int", "too-big", "no-such-type", "blob-string"}) {
    EXPECT_FALSE(s->has(bad)) << bad;
    EXPECT_TRUE(log.contains(std::string("\"") + bad + "\"")) << bad;
  }
  // Bad rows cost only themselves; the file as a whole does not count as damaged.
  EXPECT_TRUE(movedSaves(dir.path()).empty());
}
