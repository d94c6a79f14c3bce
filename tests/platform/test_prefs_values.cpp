// The store in memory: defaults, one type per key, wrong-type reads, interning, changes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/log.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_util.h"
#include "support/quiet_log.h"

using platform::PrefKey;
using platform::PrefsStore;
using platform::PrefType;
using prefs_test::countLines;

namespace {

using testing_support::QuietLog;

/// Writes a value of type `t` (1, 2.5f or "one") to `k`.
void writeAs(PrefsStore& s, PrefKey k, PrefType t) {
  // The values here are the ones holdsWritten() compares against, so the two switches must change
  // together. 2.5f has an exact binary form, which makes the == on the float reliable.
  switch (t) {
    case PrefType::Int:
      s.setInt(k, 1);
      break;
    case PrefType::Float:
      s.setFloat(k, 2.5f);
      break;
    case PrefType::String:
      s.setString(k, "one");
      break;
    case PrefType::None:
      break;
  }
}

/// True when `k` still holds exactly what writeAs(t) put there.
bool holdsWritten(PrefsStore& s, PrefKey k, PrefType t) {
  // Each fallback differs from the written value (-9 against 1, -9.0f against 2.5f, "x" against
  // "one"), so a read that fell back to its default cannot pass for the stored value.
  switch (t) {
    case PrefType::Int:
      return s.type(k) == t && s.getInt(k, -9) == 1;
    case PrefType::Float:
      return s.type(k) == t && s.getFloat(k, -9.0f) == 2.5f;
    case PrefType::String:
      return s.type(k) == t && s.getString(k, "x") == "one";
    case PrefType::None:
      break;
  }
  return false;
}

// None is left out because it marks a key without a value. Pairing the list with itself and
// skipping equal types gives six held/written combinations.
const PrefType kTypes[] = {PrefType::Int, PrefType::Float, PrefType::String};

}  // namespace

TEST(PrefsValues, MissingKeysReadTheirDefaults) {
  PrefsStore s;
  // Interning gives the key a name but no value, so has() stays false and type() stays None
  // through all the reads below.
  PrefKey k = s.key("moeda");
  EXPECT_EQ(s.getInt(k), 0);
  EXPECT_EQ(s.getInt(k, 750), 750);
  EXPECT_EQ(s.getFloat(k), 0.0f);
  EXPECT_EQ(s.getFloat(k, 1.5f), 1.5f);
  EXPECT_EQ(s.getString(k), "");
  EXPECT_EQ(s.getString(k, std::string("0")), "0");
  EXPECT_EQ(s.getString("moeda", "fallback"), "fallback");
  // Reading does not create a value.
  EXPECT_FALSE(s.has(k));
  EXPECT_EQ(s.type(k), PrefType::None);
  EXPECT_EQ(s.pendingChanges(), 0u);
}

TEST(PrefsValues, ValuesReadBackAsWritten) {
  PrefsStore s;
  s.setInt("moeda", 750);
  s.setInt("min", std::numeric_limits<int>::min());
  s.setFloat("tempobuild8", 12.75f);
  s.setString("unbiasedTimer8", "638412345678901234");
  EXPECT_EQ(s.getInt("moeda"), 750);
  // The default of 5 would show up here if the smallest int were mistaken for a missing value.
  EXPECT_EQ(s.getInt("min", 5), std::numeric_limits<int>::min());
  EXPECT_EQ(s.getFloat("tempobuild8"), 12.75f);
  EXPECT_EQ(s.getString("unbiasedTimer8"), "638412345678901234");
  EXPECT_EQ(s.type(s.key("moeda")), PrefType::Int);
  EXPECT_EQ(s.type(s.key("tempobuild8")), PrefType::Float);
  EXPECT_EQ(s.type(s.key("unbiasedTimer8")), PrefType::String);
  EXPECT_TRUE(s.has("moeda"));

  s.setInt("moeda", 800);
  EXPECT_EQ(s.getInt("moeda"), 800);
}

TEST(PrefsValues, AKeyKeepsItsFirstTypeAndRefusedWritesAreLoggedOncePerKey) {
  QuietLog quiet;
  for (PrefType held : kTypes) {
    for (PrefType other : kTypes) {
      if (held == other) continue;
      SCOPED_TRACE(testing::Message() << "held " << int(held) << ", written " << int(other));
      // A new store and log capture for each pair make the once-per-key logging start over, so the
      // line counts belong to this pair alone.
      PrefsStore s;
      engine::LogCapture log;
      PrefKey k = s.key("nivel20");
      writeAs(s, k, held);
      // Brings the pending count to zero, so anything counted after the refused writes could come
      // only from them.
      s.endFrame();

      writeAs(s, k, other);
      writeAs(s, k, other);
      EXPECT_TRUE(holdsWritten(s, k, held));
      EXPECT_EQ(s.pendingChanges(), 0u) << "a refused write is not a change";
      EXPECT_EQ(countLines(log, "\"nivel20\""), 1);
      // Counted before the second key is written, because its refused write logs another line.
      EXPECT_EQ(countLines(log, "refused"), 1);

      // Another key gets a line of its own.
      PrefKey k2 = s.key("nivel21");
      writeAs(s, k2, held);
      writeAs(s, k2, other);
      EXPECT_EQ(countLines(log, "\"nivel21\""), 1);
    }
  }
}

TEST(PrefsValues, WrongTypeReadsGiveTheDefaultAndAreLoggedOncePerKey) {
  QuietLog quiet;
  for (PrefType held : kTypes) {
    SCOPED_TRACE(testing::Message() << "held " << int(held));
    PrefsStore s;
    engine::LogCapture log;
    PrefKey k = s.key("tempoheroblock3");
    writeAs(s, k, held);
    // Three rounds of two mismatched reads make six wrong reads of one key, yet one line is
    // expected: reading it as a second wrong type is not logged again.
    for (int round = 0; round < 3; ++round) {
      if (held != PrefType::Int) {
        EXPECT_EQ(s.getInt(k, 42), 42);
      }
      if (held != PrefType::Float) {
        EXPECT_EQ(s.getFloat(k, 4.25f), 4.25f);
      }
      if (held != PrefType::String) {
        EXPECT_EQ(s.getString(k, std::string("d")), "d");
      }
    }
    EXPECT_TRUE(holdsWritten(s, k, held)) << "a wrong read changes nothing";
    EXPECT_EQ(countLines(log, "\"tempoheroblock3\""), 1);

    PrefKey k2 = s.key("tempoheroblock4");
    writeAs(s, k2, held);
    // An Int key is read as a float and the others as an int, so the read is of the wrong type
    // whatever `held` is.
    held == PrefType::Int ? (void)s.getFloat(k2) : (void)s.getInt(k2);
    EXPECT_EQ(countLines(log, "\"tempoheroblock4\""), 1);
    EXPECT_EQ(log.lines().size(), 2u);
  }
}

TEST(PrefsValues, RightTypeReadsAndMissingKeysLogNothing) {
  PrefsStore s;
  engine::LogCapture log;
  s.setInt("a", 1);
  s.setFloat("b", 1.0f);
  s.setString("c", "x");
  s.getInt("a");
  s.getFloat("b");
  s.getString("c");
  // A missing key has no type to clash with, so falling back to the default is silent here, unlike
  // a wrong-type read.
  s.getInt("missing");
  s.getFloat("missing");
  s.getString("missing");
  EXPECT_TRUE(log.lines().empty());
}

TEST(PrefsValues, InternedKeysAreStableAndNumberedKeysJoinWithoutSeparator) {
  PrefsStore s;
  PrefKey nivel20 = s.key("nivel", 20);
  EXPECT_TRUE(nivel20.valid());
  EXPECT_EQ(nivel20, s.key("nivel20"));
  EXPECT_EQ(s.keyName(nivel20), "nivel20");
  EXPECT_EQ(s.key("x", -1), s.key("x-1"));
  // Without a separator, "estrela1" with 12 gives the same name as "estrela" with 112, so prefixes
  // that end in a digit can collide.
  EXPECT_EQ(s.keyName(s.key("estrela1", 12)), "estrela112");
  EXPECT_NE(s.key("nivel", 2), s.key("nivel", 20));

  // Interning many keys keeps earlier ones (and their values) in place.
  s.setInt(nivel20, 3);
  for (int i = 0; i < 5000; ++i) s.key("filler", i);
  EXPECT_EQ(s.key("nivel20"), nivel20);
  EXPECT_EQ(s.getInt(nivel20), 3);
  EXPECT_EQ(s.keyName(nivel20), "nivel20");

  // A long prefix takes the same path as a short one.
  std::string longPrefix(200, 'p');
  EXPECT_EQ(s.keyName(s.key(longPrefix, 7)), longPrefix + "7");
}

TEST(PrefsValues, AKeyFromNowhereReadsTheDefaultAndIsNotWritten) {
  QuietLog quiet;
  PrefsStore s;
  engine::LogCapture log;
  // A default-constructed key stands for no interned name: the write is dropped, reads give the
  // caller's default, and all the calls together log one line.
  PrefKey unresolved;
  EXPECT_FALSE(unresolved.valid());
  s.setInt(unresolved, 5);
  EXPECT_EQ(s.getInt(unresolved, 7), 7);
  EXPECT_FALSE(s.has(unresolved));
  EXPECT_EQ(s.keyName(unresolved), "");
  EXPECT_EQ(s.pendingChanges(), 0u);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(PrefsValues, OnlyWritesThatChangeTheValueAreChanges) {
  PrefsStore s;
  PrefKey i = s.key("moeda"), f = s.key("volume"), t = s.key("usuario");
  s.setInt(i, 5);
  // 0.0f is also what a missing key reads as, but giving a key its first value still counts, hence
  // three changes.
  s.setFloat(f, 0.0f);
  s.setString(t, "Goblin");
  EXPECT_EQ(s.pendingChanges(), 3u);
  s.setInt(i, 6);  // a key changed twice in a frame is one change
  EXPECT_EQ(s.pendingChanges(), 3u);
  s.endFrame();
  EXPECT_EQ(s.pendingChanges(), 0u);

  s.setInt(i, 6);
  s.setFloat(f, 0.0f);
  s.setString(t, "Goblin");
  EXPECT_EQ(s.pendingChanges(), 0u);

  // 0.0f == -0.0f is true, so a plain == would miss this change; the sign bit has to be compared
  // as well.
  s.setFloat(f, -0.0f);  // a different value in the file
  EXPECT_EQ(s.pendingChanges(), 1u);
  s.endFrame();

  const float nan = std::numeric_limits<float>::quiet_NaN();
  s.setFloat(f, nan);
  s.endFrame();
  // NaN is unequal to itself, so a plain == would count this rewrite as a change on every call.
  s.setFloat(f, nan);
  EXPECT_EQ(s.pendingChanges(), 0u) << "rewriting the same NaN is no change";
  EXPECT_TRUE(std::isnan(s.getFloat(f)));
}

TEST(PrefsValues, ForEachSortedListsKeysThatHoldValuesInNameOrder) {
  PrefsStore s;
  s.setInt("nivel20", 1);
  s.setString("Zeta", "z");
  s.setFloat("nivel100", 1.0f);
  // Neither this key nor the next gets a value, by interning or by reading, so both must be absent
  // from the listing.
  s.key("interned-only");
  s.getInt("read-only");
  std::vector<std::pair<std::string, PrefType>> seen;
  s.forEachSorted([&](const std::string& name, PrefType t) { seen.emplace_back(name, t); });
  // Names sort by character, not by number: 'Z' comes before 'n', and "nivel100" before "nivel20"
  // because '1' is less than '2'.
  std::vector<std::pair<std::string, PrefType>> expected = {
      {"Zeta", PrefType::String}, {"nivel100", PrefType::Float}, {"nivel20", PrefType::Int}};
  EXPECT_EQ(seen, expected);
}

TEST(PrefsValues, AStoreInMemoryCommitsNothing) {
  PrefsStore s;
  s.setInt("a", 1);
  s.endFrame();
  s.setInt("a", 2);
  // With no directory behind the store, endFrame() and flush() still clear the pending changes,
  // but neither counts as a commit.
  s.flush();
  EXPECT_EQ(s.commitCount(), 0u);
  EXPECT_EQ(s.pendingChanges(), 0u);
  EXPECT_EQ(s.getInt("a"), 2);
}

TEST(PrefsValues, DefaultSaveDirFollowsXdgDataHome) {
  struct Case {
    // An optional without a value means the variable is unset: put() removes it from the
    // environment instead of setting it to blank.
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  // Only an absolute XDG_DATA_HOME is used. A relative one is ignored, as the XDG rules ask, and
  // the path falls back to .local/share under HOME.
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/quillmoor"},
      {std::nullopt, "/home/p", "/home/p/.local/share/quillmoor"},
      {"", "/home/p", "/home/p/.local/share/quillmoor"},
      {"relative/dir", "/home/p", "/home/p/.local/share/quillmoor"},
  };
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    // Copied at once, because the pointer from getenv() may stop being valid after a later
    // setenv() or unsetenv().
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto put = [](const char* name, const std::optional<std::string>& v) {
    v ? setenv(name, v->c_str(), 1) : unsetenv(name);
  };
  // The environment is shared by the whole process, so both variables are put back after the loop.
  // The loop uses EXPECT, not ASSERT, so a failed case cannot return before that.
  const auto oldXdg = saved("XDG_DATA_HOME"), oldHome = saved("HOME");
  for (const Case& c : cases) {
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    EXPECT_EQ(PrefsStore::defaultSaveDir(), std::filesystem::path(c.expected));
  }
  put("XDG_DATA_HOME", oldXdg);
  put("HOME", oldHome);
}
