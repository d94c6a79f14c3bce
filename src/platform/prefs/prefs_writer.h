// The write-behind thread that commits the store's frames to its SQLite file.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/prefs_record.h"

namespace platform {

/// Owns the save's SQLite connection and commits handed-over frames on its own thread; a
/// flush() commits on the caller's thread while the writer waits.
///
/// Each hand-over is committed inside one transaction. Frames that queued up while the
/// writer was busy are merged (newest value of each key wins) into one transaction, so the
/// file always shows the end of some frame. A failed commit is rolled back, reported, and
/// retried with the next hand-over.
class PrefsWriter {
 public:
  /// Takes ownership of `db`, an open save whose "prefs" table exists.
  PrefsWriter(sqlite3* db, std::string path);
  /// Commits what is queued, checkpoints the log into the main file and closes it.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  /// Queues one frame's records; `batch` comes back empty (a recycled vector, no allocation).
  void submit(std::vector<PrefRecord>& batch);
  /// Commits everything submitted so far on the calling thread (after the writer finished
  /// what it had taken) and returns when it is committed (or its commit failed).
  void flush();
  /// Records of a failed commit still waiting for a retry (after flush(): what is not saved).
  std::size_t unsaved();
  /// Transactions committed so far.
  std::uint64_t commitCount() const { return commits_.load(std::memory_order_acquire); }
  /// Moves the lines the writer wants logged into `out` (the log is the main thread's).
  void takeMessages(std::vector<std::string>& out);
  /// True when takeMessages() has something.
  bool hasMessages() const { return hasMessages_.load(std::memory_order_acquire); }

 private:
  void run();
  /// Commits the taken frames (and earlier failed records), then marks everything submitted
  /// up to `upTo` as done and the connection as free. Runs on whichever thread set busy_.
  void process(std::vector<std::vector<PrefRecord>>& frames, std::uint64_t upTo);
  /// Builds the list to commit from the taken frames and earlier failed records.
  std::vector<PrefRecord>& gather(std::vector<std::vector<PrefRecord>>& frames);
  bool commit(std::vector<PrefRecord>& records);
  void report(std::string line);

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;

  // Shared with the main thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::vector<std::vector<PrefRecord>> queue_;
  std::vector<std::vector<PrefRecord>> spare_;  // emptied vectors, returned to submit()
  std::uint64_t submitted_ = 0;
  std::uint64_t completed_ = 0;
  bool stop_ = false;
  bool busy_ = false;  // a thread (the writer or a flushing caller) is using the connection
  std::vector<std::string> messages_;
  std::atomic<bool> hasMessages_{false};
  std::atomic<std::uint64_t> commits_{0};

  // Only the thread that set busy_ touches these (and the connection).
  std::vector<PrefRecord> retry_;    // records of a failed commit
  std::vector<PrefRecord> merged_;   // scratch for merging frames
  std::vector<std::uint64_t> seen_;  // per slot: the merge round that took it
  std::uint64_t round_ = 0;
  bool failing_ = false;

  std::thread thread_;
};

}  // namespace platform
