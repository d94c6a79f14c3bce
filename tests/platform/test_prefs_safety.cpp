// A healthy save is never thrown away: a full disk stops the game and leaves the file, damage
// keeps every key that can be read, unsaved keys are counted, and one process holds a save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "engine/log.h"
#include "platform/prefs/prefs_db.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/save_lock.h"
#include "prefs_test_util.h"
#include "small_disk.h"
#include "support/quiet_log.h"

using platform::PrefsStore;
using prefs_test::filesContaining;
using prefs_test::readBytes;
using prefs_test::SmallDisk;
using prefs_test::TempDir;
using prefs_test::writeBytes;

namespace {

using testing_support::QuietLog;

std::vector<std::string> listing(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    out.push_back(e.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

int keyCount(PrefsStore& s) {
  int n = 0;
  s.forEachSorted([&](const std::string&, platform::PrefType) { ++n; });
  return n;
}

TEST(PrefsSafety, AFullDiskStopsTheOpenAndLeavesTheSaveAsItIs) {
  QuietLog quiet;
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  {
    auto s = PrefsStore::open(disk.save());
    for (int i = 0; i < 60; ++i) s->setInt(s->key("nivel", i), i);
  }
  const std::string before = readBytes(disk.save() / "prefs.sqlite3");
  const auto files = listing(disk.save());
  disk.fill(24 * 1024);
  ASSERT_LE(disk.available(), 24u * 1024u);

  try {
    PrefsStore::open(disk.save());
    ADD_FAILURE() << "opening on a full disk succeeded";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("left as it is"), std::string::npos) << what;
  }
  for (const std::string& f : files) EXPECT_TRUE(std::filesystem::exists(disk.save() / f)) << f;
  EXPECT_TRUE(filesContaining(disk.save(), ".damaged-").empty());
  EXPECT_EQ(readBytes(disk.save() / "prefs.sqlite3"), before);

  // Once there is room again, every key is there.
  disk.unfill();
  auto s = PrefsStore::open(disk.save());
  EXPECT_EQ(keyCount(*s), 60);
  EXPECT_EQ(s->getInt("nivel59"), 59);
}

TEST(PrefsSafety, KeysThatCannotBeSavedAreCounted) {
  QuietLog quiet;
  SmallDisk disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  auto s = PrefsStore::open(disk.save());
  s->setInt("moeda", 1);
  s->flush();
  EXPECT_EQ(s->unsavedKeys(), 0u);
  disk.fill(0);
  for (int i = 0; i < 40; ++i) s->setString(s->key("nota", i), std::string(1000, 'n'));
  s->flush();
  EXPECT_EQ(s->unsavedKeys(), 40u);
  // The key saved before the disk filled is still there.
  disk.unfill();
  s.reset();
  EXPECT_EQ(PrefsStore::read(disk.save())->getInt("moeda"), 1);
}

TEST(PrefsSafety, ADamagedSaveKeepsEveryKeyThatCanBeRead) {
  QuietLog quiet;
  TempDir dir;
  {
    auto s = PrefsStore::open(dir.path());
    for (int i = 0; i < 3000; ++i) s->setString(s->key("unbiasedTimer", i), std::string(200, 'x'));
    s->setInt("moeda", 750);
  }
  std::string bytes = readBytes(dir.file());
  ASSERT_GT(bytes.size(), 8u * 4096u);
  for (std::size_t i = 0; i < 200; ++i) bytes[40 * 4096 + i] = static_cast<char>(0xff);
  writeBytes(dir.file(), bytes);

  engine::LogCapture log;
  auto s = PrefsStore::open(dir.path());
  const int kept = keyCount(*s);
  // One damaged page costs at most the twenty-odd keys on it.
  EXPECT_GE(kept, 3001 - 40);
  EXPECT_LT(kept, 3001);
  EXPECT_EQ(s->getInt("moeda"), 750);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_NE(line.find("recovered " + std::to_string(kept) + " keys"), std::string::npos) << line;
  // The damaged page also hides how many keys there were.
  EXPECT_NE(line.find("lost an unknown number"), std::string::npos) << line;
  const auto moved = dir.path() / line.substr(line.rfind('/') + 1);
  EXPECT_EQ(readBytes(moved), bytes);
  // The recovered keys are in the new file, not only in memory.
  s.reset();
  EXPECT_EQ(keyCount(*PrefsStore::open(dir.path())), kept);
}

TEST(PrefsSafety, DamageOnlyInAPagesFreeSpaceLosesNothing) {
  QuietLog quiet;
  TempDir dir;
  {
    auto s = PrefsStore::open(dir.path());
    for (int i = 0; i < 400; ++i) s->setInt(s->key("nivel", i), i);
  }
  // A leaf page whose unused middle gets 200 bytes of noise and whose free-block pointer
  // points into it: the integrity check fails ("free space corruption") but every row reads.
  std::string bytes = readBytes(dir.file());
  const std::size_t page = 4096;
  bool damaged = false;
  for (std::size_t p = page; p + page <= bytes.size() && !damaged; p += page) {
    auto u8 = [&](std::size_t at) { return static_cast<unsigned char>(bytes[p + at]); };
    if (u8(0) != 0x0a) continue;  // index leaf pages hold WITHOUT ROWID rows
    const std::size_t cells = u8(3) << 8 | u8(4);
    const std::size_t content = u8(5) << 8 | u8(6);
    const std::size_t gapStart = 8 + 2 * cells;
    if (content < gapStart + 260) continue;
    for (std::size_t i = 0; i < 200; ++i) bytes[p + gapStart + 20 + i] = static_cast<char>(0xee);
    const std::size_t freeblock = gapStart + 20;
    bytes[p + 1] = static_cast<char>(freeblock >> 8);
    bytes[p + 2] = static_cast<char>(freeblock & 0xff);
    damaged = true;
  }
  ASSERT_TRUE(damaged) << "no page with room for the damage";
  writeBytes(dir.file(), bytes);

  engine::LogCapture log;
  auto s = PrefsStore::open(dir.path());
  EXPECT_EQ(keyCount(*s), 400);
  EXPECT_EQ(s->getInt("nivel399"), 399);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("recovered 400 keys into a new save, lost 0"), std::string::npos)
      << log.lines()[0];
}

TEST(PrefsSafety, OneProcessHoldsASaveAtATime) {
  QuietLog quiet;
  TempDir dir;
  auto first = PrefsStore::open(dir.path());
  first->setInt("moeda", 750);
  first->flush();
  try {
    PrefsStore::open(dir.path());
    ADD_FAILURE() << "a second store opened the held save";
  } catch (const platform::SaveInUse& e) {
    EXPECT_NE(std::string(e.what()).find("(pid " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << e.what();
  }
  // Reading still works while the save is held, and sees what was saved.
  EXPECT_EQ(PrefsStore::read(dir.path())->getInt("moeda"), 750);
  first.reset();
  EXPECT_EQ(PrefsStore::open(dir.path())->getInt("moeda"), 750);
}

TEST(PrefsSafety, ReadingADamagedSaveChangesNothing) {
  TempDir dir;
  writeBytes(dir.file(), std::string("not a database at all\n") + std::string(5000, '\x01'));
  const auto before = listing(dir.path());
  EXPECT_THROW(PrefsStore::read(dir.path()), platform::prefs_db::DamagedSave);
  EXPECT_EQ(listing(dir.path()), before);
  TempDir missing;
  EXPECT_THROW(PrefsStore::read(missing.path() / "none"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(missing.path() / "none"));
}

}  // namespace
