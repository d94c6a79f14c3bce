// Script lines the parser must refuse: the message names the file and line, and the problem.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/session/script.h"

namespace probe_run {

/// Parses a script of "at 0 quit" then `line` as "s.txt": the second line is refused, its
/// message naming "s.txt:2: " and holding `problem`.
inline void expectSecondLineRefused(const std::string& line, const std::string& problem) {
  try {
    app::parseScript("at 0 quit\n" + line + "\n", "s.txt");
    FAIL() << "parsed: " << line;
  } catch (const app::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("s.txt:2: "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
  }
}

}  // namespace probe_run
