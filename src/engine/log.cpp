// The debug log: lines go to stderr and to every installed sink.
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Sends each line to stderr, unless switched off, and to the installed sinks, all kept in one
// state behind a mutex. log copies the sinks under the lock and calls them after releasing it, so
// a sink can add or remove sinks without deadlock. LogCapture installs a sink for its own lifetime
// and collects the lines.
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, LogSink>> sinks;
  int nextId = 1;
  bool toStderr = true;
};

LogState& state() {
  // Built on first use, so logging works even during static initialisation.
  static LogState s;
  return s;
}

}  // namespace

void log(std::string_view line) {
  LogState& s = state();
  std::vector<std::pair<int, LogSink>> sinks;
  bool toStderr;
  {
    std::lock_guard lock(s.mutex);  // the store's writer thread logs too
    sinks = s.sinks;
    toStderr = s.toStderr;
  }
  // A string_view need not end in a null, hence the explicit length.
  if (toStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  for (auto& [id, sink] : sinks) sink(line);
}

int addLogSink(LogSink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void removeLogSink(int id) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void setLogToStderr(bool enabled) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

LogCapture::LogCapture()
    : sink_(addLogSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
  removeLogSink(sink_);
}

bool LogCapture::contains(std::string_view fragment) const {
  for (const auto& l : lines_) {
    if (l.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
