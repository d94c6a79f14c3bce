// The store on disk: values survive a reopen exactly, only changes are committed, flush is durable.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_util.h"

using platform::PrefsStore;
using platform::PrefType;
using prefs_test::RawDb;
using prefs_test::TempDir;

namespace {

const std::pair<const char*, int> kInts[] = {{"moeda", 750},
                                             {"zero", 0},
                                             {"neg", -1},
                                             {"max", std::numeric_limits<int>::max()},
                                             {"min", std::numeric_limits<int>::min()}};

// Values that a detour through decimal text or a careless conversion would change: fractions
// without an exact binary form, negative zero, the smallest denormal, both ends of the range and
// the infinities.
const std::pair<const char*, float> kFloats[] = {
    {"tempobuild8", 0.1f},
    {"third", 1.0f / 3.0f},
    {"negzero", -0.0f},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"huge", std::numeric_limits<float>::max()},
    {"lowest", std::numeric_limits<float>::lowest()},
    {"inf", std::numeric_limits<float>::infinity()},
    {"ninf", -std::numeric_limits<float>::infinity()},
    {"casax20", -12.237143f},
};

// The length passed for with-nul matters, since without it the string would end at the NUL and be
// just "a". The quote entry comes back whole only if values never become part of the SQL text.
const std::pair<const char*, std::string> kStrings[] = {
    {"empty", ""},
    {"usuario", "Aldeão Ünïcødé 村 🏰"},
    {"with-nul", std::string("a\0b", 3)},
    {"long", std::string(100000, 'q')},
    {"chave-ção-🔑", "unicode key"},
    {"quote", "it's \"quoted\"; DROP TABLE prefs; --"},
};

void writeAll(PrefsStore& s) {
  for (auto [k, v] : kInts) s.setInt(k, v);
  for (auto [k, v] : kFloats) s.setFloat(k, v);
  for (const auto& [k, v] : kStrings) s.setString(k, v);
  // Kept out of the table because NaN does not equal itself and SQLite stores a bound NaN as NULL.
  // The reopen test therefore checks only that the key is a float and reads as NaN, not its exact
  // bits.
  s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
}

}  // namespace

TEST(PrefsPersistence, AllTypesSurviveAReopenExactly) {
  TempDir dir;
  {
    auto s = PrefsStore::open(dir.path());
    writeAll(*s);
    s->endFrame();
  }
  auto s = PrefsStore::open(dir.path());
  for (auto [k, v] : kInts) {
    EXPECT_EQ(s->type(s->key(k)), PrefType::Int) << k;
    // The fallback values here and below, 12345, 9.0f and "default", appear in none of the tables,
    // so a lost key fails the check and cannot pass by accident.
    EXPECT_EQ(s->getInt(k, 12345), v) << k;
  }
  for (auto [k, v] : kFloats) {
    EXPECT_EQ(s->type(s->key(k)), PrefType::Float) << k;
    // Compares bits because -0.0f == 0.0f is true, so a plain comparison would not notice a lost
    // sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(s->getFloat(k, 9.0f)), std::bit_cast<std::uint32_t>(v))
        << k;
  }
  EXPECT_EQ(s->type(s->key("nan")), PrefType::Float);
  EXPECT_TRUE(std::isnan(s->getFloat("nan")));
  for (const auto& [k, v] : kStrings) {
    EXPECT_EQ(s->type(s->key(k)), PrefType::String) << k;
    EXPECT_EQ(s->getString(k, "default"), v) << k;
  }
}

TEST(PrefsPersistence, AKeyKeepsItsTypeAcrossAReopen) {
  TempDir dir;
  {
    auto s = PrefsStore::open(dir.path());
    s->setFloat("tempoheroblock0", 10.0f);
  }
  // Silences the expected complaint on stderr; LogCapture still receives it. The setting outlives
  // this test, so it is switched back on below.
  engine::setLogToStderr(false);
  {
    auto s = PrefsStore::open(dir.path());
    engine::LogCapture log;
    // The value equals the stored 10.0f, so only the type differs. The write is refused and
    // logged, and leaves nothing pending, because the type was loaded along with the key.
    s->setInt("tempoheroblock0", 10);
    EXPECT_EQ(s->pendingChanges(), 0u);
    EXPECT_TRUE(log.contains("\"tempoheroblock0\""));
  }
  engine::setLogToStderr(true);
  auto s = PrefsStore::open(dir.path());
  EXPECT_EQ(s->type(s->key("tempoheroblock0")), PrefType::Float);
  EXPECT_EQ(s->getFloat("tempoheroblock0"), 10.0f);
}

TEST(PrefsPersistence, OnlyFramesThatChangedSomethingAreCommitted) {
  TempDir dir;
  auto s = PrefsStore::open(dir.path());
  // Creating the save while opening it does not count as a commit.
  EXPECT_EQ(s->commitCount(), 0u);
  s->setInt("moeda", 750);
  s->setFloat("volume", 0.5f);
  s->setString("usuario", "Goblin");
  EXPECT_EQ(s->pendingChanges(), 3u);
  s->endFrame();
  // endFrame has already handed the three changes over, so the flush only waits for them and adds
  // no commit: three keys, one commit.
  s->flush();
  EXPECT_EQ(s->commitCount(), 1u);

  // Frames that rewrite the same values, or write nothing, commit nothing.
  for (int frame = 0; frame < 5; ++frame) {
    s->setInt("moeda", 750);
    s->setFloat("volume", 0.5f);
    s->setString("usuario", "Goblin");
    // A set is compared with the value the store already holds, so writing the same value again
    // never becomes pending.
    EXPECT_EQ(s->pendingChanges(), 0u);
    s->endFrame();
  }
  s->flush();
  s->flush();
  EXPECT_EQ(s->commitCount(), 1u);

  s->setInt("moeda", 751);
  // No endFrame comes first; flush hands over the frame in progress itself.
  s->flush();
  EXPECT_EQ(s->commitCount(), 2u);
}

TEST(PrefsPersistence, FlushMakesChangesVisibleToAnotherConnectionAtOnce) {
  TempDir dir;
  auto s = PrefsStore::open(dir.path());
  s->setInt("moeda", 900);
  s->setString("usuario", "Orc");

  // Opened after the store, which creates the prefs table; without the table the query below would
  // fail to prepare and throw.
  RawDb raw(dir.file());
  // Not handed to the writer yet: served from memory only.
  EXPECT_TRUE(raw.column("SELECT value FROM prefs WHERE key = 'moeda'").empty());

  s->flush();
  // Joins type and value into one text, so 1:900 means an int of 900, and 3 below marks a string.
  // The earlier query was finished when column returned, so this one starts a new read and sees
  // the new commit.
  EXPECT_EQ(raw.column("SELECT type || ':' || value FROM prefs WHERE key = 'moeda'"),
            std::vector<std::string>{"1:900"});
  EXPECT_EQ(raw.column("SELECT type || ':' || value FROM prefs WHERE key = 'usuario'"),
            std::vector<std::string>{"3:Orc"});
  EXPECT_EQ(raw.column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST(PrefsPersistence, AFrameIsSavedWithTheValuesItEndedWith) {
  TempDir dir;
  auto s = PrefsStore::open(dir.path());
  s->setInt("moeda", 1);
  s->setString("usuario", "Orc");
  s->setFloat("volume", 1.0f);
  s->flush();
  // Within one frame: changed twice, changed and changed back, changed once.
  s->setInt("moeda", 2);
  s->setInt("moeda", 3);
  s->setString("usuario", "Troll");
  s->setString("usuario", "Orc");
  s->setFloat("volume", 0.5f);
  // This frame ends with moeda 3, usuario back at Orc and volume 0.5. The flush then adds moeda 4
  // from the next frame, which gives the three rows expected below.
  s->endFrame();
  s->setInt("moeda", 4);  // the next frame, handed over by the flush
  s->flush();
  RawDb raw(dir.file());
  EXPECT_EQ(raw.column("SELECT key || '=' || value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"moeda=4", "usuario=Orc", "volume=0.5"}));
}

TEST(PrefsPersistence, ClosingSavesTheUnfinishedFrame) {
  TempDir dir;
  {
    auto s = PrefsStore::open(dir.path());
    s->setInt("moeda", 1);
    s->endFrame();
    // There is neither an endFrame nor a flush after this, so only closing the store can save it.
    s->setInt("moeda", 2);  // the frame in progress when the game quits
    s->setInt("elixir", 3);
  }
  // Closing folds the log into the main file and removes it.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite3-wal"));
  auto s = PrefsStore::open(dir.path());
  EXPECT_EQ(s->getInt("moeda"), 2);
  EXPECT_EQ(s->getInt("elixir"), 3);
}

TEST(PrefsPersistence, ManyFramesHandedOverQuicklyEndAtTheLastFrame) {
  TempDir dir;
  {
    auto s = PrefsStore::open(dir.path());
    for (int frame = 1; frame <= 500; ++frame) {
      s->setInt("frame", frame);
      // Spreads the frames over 12 keys, so each key's last write falls in a different frame and a
      // dropped or reordered frame near the end would show.
      s->setInt(s->key("tropa", frame % 12), frame);
      s->endFrame();
    }
    s->flush();
    EXPECT_GE(s->commitCount(), 1u);
    // The writer may join several waiting frames into one commit, so the count depends on timing
    // and only its bounds are certain.
    EXPECT_LE(s->commitCount(), 500u);
  }
  auto s = PrefsStore::open(dir.path());
  EXPECT_EQ(s->getInt("frame"), 500);
  for (int k = 0; k < 12; ++k) {
    // Steps back from 500 to the nearest frame whose remainder by 12 is k. For k = 8 it is 500
    // itself; for k = 9, (500 - 9) % 12 is 11, which gives 489.
    int last = 500 - (500 - k) % 12;  // the last frame that wrote tropa<k>
    EXPECT_EQ(s->getInt(s->key("tropa", k)), last) << k;
  }
}

TEST(PrefsPersistence, ACommitBlockedByAnotherWriterIsReportedAndRetried) {
  TempDir dir;
  engine::setLogToStderr(false);
  engine::LogCapture log;
  {
    auto s = PrefsStore::open(dir.path());
    s->setInt("moeda", 1);
    // Gets the first value on disk and the commit count to 1, so the checks below measure only the
    // blocked change.
    s->flush();

    RawDb other(dir.file());
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
    s->setInt("moeda", 2);
    s->flush();  // waits out the busy timeout, then gives up for now
    // The blocked attempt does not count as a commit, and flush returns without throwing.
    EXPECT_EQ(s->commitCount(), 1u);
    EXPECT_TRUE(log.contains("could not save 1 changed keys"));
    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);

    // Nothing is set again in between, so this succeeds only because the failed change was kept.
    s->flush();  // the retry
    EXPECT_EQ(s->commitCount(), 2u);
    EXPECT_TRUE(log.contains("works again"));
    EXPECT_EQ(other.column("SELECT value FROM prefs WHERE key = 'moeda'"),
              std::vector<std::string>{"2"});
  }
  engine::setLogToStderr(true);
  auto s = PrefsStore::open(dir.path());
  EXPECT_EQ(s->getInt("moeda"), 2);
}

TEST(PrefsPersistence, ChangesThatCannotBeSavedAtCloseAreReported) {
  TempDir dir;
  engine::setLogToStderr(false);
  engine::LogCapture log;
  {
    // Declared outside the store's block so that this connection, and the lock it takes, outlive
    // the store and are still there while it closes.
    RawDb other(dir.file());
    {
      auto s = PrefsStore::open(dir.path());
      s->setInt("moeda", 1);
      s->flush();
      ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
      s->setInt("moeda", 2);
    }  // closing while the file stays locked
    // By now the store is gone, so the log is the only place where the loss can show.
    EXPECT_TRUE(log.contains("1 changed keys could not be saved"));
    EXPECT_TRUE(log.contains("before closing"));
    other.exec("ROLLBACK");
  }
  engine::setLogToStderr(true);
  // The 2 was never committed and is lost; the save still opens and holds the earlier 1.
  EXPECT_EQ(PrefsStore::open(dir.path())->getInt("moeda"), 1) << "the last committed frame";
}

TEST(PrefsPersistence, OpenCreatesMissingDirectoriesAndRefusesAFileInTheirPlace) {
  TempDir dir;
  // TempDir creates only its own directory, so all three levels below it are missing.
  auto nested = dir.path() / "a" / "b" / "quillmoor";
  {
    auto s = PrefsStore::open(nested);
    s->setInt("level", 1);
  }
  EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite3"));
  prefs_test::writeBytes(dir.path() / "plain-file", "x");
  EXPECT_THROW(PrefsStore::open(dir.path() / "plain-file"), std::runtime_error);
  // Here a parent is a file, so the directory cannot be created. std::filesystem::filesystem_error
  // derives from std::runtime_error, so the check accepts that as well as a plain runtime_error.
  EXPECT_THROW(PrefsStore::open(dir.path() / "plain-file" / "sub"), std::runtime_error);
}
