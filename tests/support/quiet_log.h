// Keeps the game's log off stderr for the life of a test that provokes warnings on purpose.
#pragma once

#include "engine/log.h"

namespace testing_support {

/// While alive, log lines are still recorded but not printed.
struct QuietLog {
  QuietLog() { engine::setLogToStderr(false); }
  ~QuietLog() { engine::setLogToStderr(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace testing_support
