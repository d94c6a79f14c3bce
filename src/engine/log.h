// The engine's debug log: plain text lines without levels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one line to the debug log (stderr by default, plus every installed sink).
void log(std::string_view line);

/// Receives every logged line while installed (the headless runner, tests).
using LogSink = std::function<void(std::string_view)>;
int addLogSink(LogSink sink);
void removeLogSink(int id);
/// Silences the default stderr output (tests that capture the log).
void setLogToStderr(bool enabled);

/// Collects the log lines written during its lifetime (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;

 private:
  std::vector<std::string> lines_;
  int sink_;
};

}  // namespace engine
