// The write-behind thread: merges handed-over frames and commits them as one transaction.
#include "platform/prefs/prefs_writer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "platform/prefs/prefs_schema.h"

namespace platform {
namespace {

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    throw std::runtime_error("prefs: cannot prepare \"" + std::string(sql) + "\": " + message);
  }
  return stmt;
}

/// Runs a statement without results; returns the SQLite result code.
int step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int bindValue(sqlite3_stmt* stmt, const PrefRecord& r) {
  switch (r.type) {
    case PrefType::Int:
      return sqlite3_bind_int(stmt, 3, r.intValue);
    case PrefType::Float:
      // The float widened to double is exact, so reading it back as float gives the same
      // bits. (SQLite stores a NaN as NULL; the loader reads NULL back as NaN.)
      return sqlite3_bind_double(stmt, 3, static_cast<double>(r.floatValue));
    case PrefType::String:
      return sqlite3_bind_text(stmt, 3, r.stringValue.data(),
                               static_cast<int>(r.stringValue.size()), SQLITE_STATIC);
    case PrefType::None:
      break;
  }
  return sqlite3_bind_null(stmt, 3);
}

}  // namespace

PrefsWriter::PrefsWriter(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {
  try {
    // The connection is used by two threads in turn (never at once).
    if (sqlite3_threadsafe() == 0)
      throw std::runtime_error("prefs: SQLite is built without threads");
    begin_ = prepare(db_, "BEGIN IMMEDIATE");
    upsert_ = prepare(db_, prefs_schema::kUpsert);
    commit_ = prepare(db_, "COMMIT");
    rollback_ = prepare(db_, "ROLLBACK");
  } catch (...) {
    for (sqlite3_stmt* s : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close(db_);
    throw;
  }
  thread_ = std::thread([this] { run(); });
}

PrefsWriter::~PrefsWriter() {
  // The thread commits what is still queued before it ends (the store flushed just before;
  // a failed retry is not tried yet again here, so closing waits out a busy lock once).
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  thread_.join();
  // Destroyed on the main thread: what is left to say can go to the log directly.
  if (!retry_.empty()) {
    messages_.push_back("prefs: " + std::to_string(retry_.size()) +
                        " changed keys could not be saved to " + path_ + " before closing");
  }
  for (const auto& line : messages_) engine::log(line);
  for (sqlite3_stmt* s : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(s);
  sqlite3_close(db_);  // the last connection folds the log into the main file
}

void PrefsWriter::submit(std::vector<PrefRecord>& batch) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch));
    ++submitted_;
    if (!spare_.empty()) {
      batch = std::move(spare_.back());
      spare_.pop_back();
    } else {
      batch = {};
    }
  }
  work_.notify_one();
}

void PrefsWriter::flush() {
  // The caller commits what is queued itself, on its own thread, once the writer is idle: a
  // pause or quit then waits for the disk alone, not also for the writer thread to wake up.
  std::vector<std::vector<PrefRecord>> frames;
  std::uint64_t upTo = 0;
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return !busy_; });
    frames.swap(queue_);
    upTo = submitted_;
    busy_ = true;
  }
  // With nothing queued this still retries the records of a failed commit.
  process(frames, upTo);
}

std::size_t PrefsWriter::unsaved() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !busy_; });
  return retry_.size();
}

void PrefsWriter::takeMessages(std::vector<std::string>& out) {
  std::lock_guard lock(mutex_);
  for (auto& m : messages_) out.push_back(std::move(m));
  messages_.clear();
  hasMessages_.store(false, std::memory_order_release);
}

void PrefsWriter::report(std::string line) {
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(line));
  hasMessages_.store(true, std::memory_order_release);
}

void PrefsWriter::run() {
  std::vector<std::vector<PrefRecord>> frames;
  for (;;) {
    std::uint64_t upTo = 0;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [&] { return (stop_ || !queue_.empty()) && !busy_; });
      if (queue_.empty()) return;  // stopping, and everything was committed
      frames.swap(queue_);
      upTo = submitted_;
      busy_ = true;
    }
    process(frames, upTo);
  }
}

void PrefsWriter::process(std::vector<std::vector<PrefRecord>>& frames, std::uint64_t upTo) {
  std::vector<PrefRecord>& records = gather(frames);
  if (records.empty() || commit(records)) {
    records.clear();
    retry_.clear();
  } else if (&records != &retry_) {
    retry_ = std::move(records);
  }

  {
    std::lock_guard lock(mutex_);
    completed_ = std::max(completed_, upTo);
    for (auto& f : frames) {
      if (f.capacity() == 0 || spare_.size() >= 4) continue;
      f.clear();
      spare_.push_back(std::move(f));
    }
    busy_ = false;
  }
  frames.clear();
  done_.notify_all();
  work_.notify_one();  // frames handed over meanwhile wait for the writer
}

std::vector<PrefRecord>& PrefsWriter::gather(std::vector<std::vector<PrefRecord>>& frames) {
  // The common case: one frame and nothing left over; its keys are already unique.
  std::vector<PrefRecord>* only = nullptr;
  std::size_t nonEmpty = 0;
  for (auto& f : frames) {
    if (!f.empty()) {
      only = &f;
      ++nonEmpty;
    }
  }
  if (retry_.empty() && nonEmpty <= 1) return only ? *only : merged_;
  if (nonEmpty == 0) return retry_;

  // Several frames: keep the newest record of each key. Every frame is complete in the
  // result, so the committed state is the end of the last frame.
  ++round_;
  merged_.clear();
  auto take = [&](std::vector<PrefRecord>& list) {
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
      if (r->slot >= seen_.size()) seen_.resize(r->slot + 1 + r->slot / 2, 0);
      if (seen_[r->slot] == round_) continue;
      seen_[r->slot] = round_;
      merged_.push_back(std::move(*r));
    }
  };
  for (auto f = frames.rbegin(); f != frames.rend(); ++f) take(*f);
  take(retry_);
  retry_.clear();
  return merged_;
}

bool PrefsWriter::commit(std::vector<PrefRecord>& records) {
  int rc = step(begin_);
  if (rc == SQLITE_OK) {
    for (const PrefRecord& r : records) {
      sqlite3_bind_text(upsert_, 1, r.name->data(), static_cast<int>(r.name->size()),
                        SQLITE_STATIC);
      sqlite3_bind_int(upsert_, 2, static_cast<int>(r.type));
      bindValue(upsert_, r);
      rc = step(upsert_);
      if (rc != SQLITE_OK) break;
    }
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_OK) rc = step(commit_);
  }
  if (rc == SQLITE_OK) {
    commits_.fetch_add(1, std::memory_order_acq_rel);
    if (failing_) report("prefs: saving to " + path_ + " works again");
    failing_ = false;
    return true;
  }

  std::string why = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) step(rollback_);
  if (!failing_) {
    report("prefs: could not save " + std::to_string(records.size()) + " changed keys to " + path_ +
           " (" + why + "); keeping them to retry with the next frame");
  }
  failing_ = true;
  return false;
}

}  // namespace platform
