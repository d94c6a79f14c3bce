// The scripts a newcomer is pointed at run as written: every examples/*.script and the
// example script in README.md, each on a fresh save through the quillmoor binary, exit 0
// (their own `check` lines say what must hold).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/quillmoor_process.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> exampleScripts() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(QUILL_SOURCE_DIR) / "examples")) {
    if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// Runs a script headless on a fresh save; the failure message carries the run's log tail.
void runsClean(const std::string& scriptPath) {
  e2e::TempDir save;
  e2e::Result r = e2e::quillmoor(
      {"run", "--headless", "--save-dir", (save / "village").string(), "--script", scriptPath});
  const std::string tail = r.err.size() > 1500 ? r.err.substr(r.err.size() - 1500) : r.err;
  EXPECT_EQ(r.status, 0) << scriptPath << "\n" << tail << r.out.substr(0, 1500);
  EXPECT_FALSE(r.errHas("check failed")) << tail;
}

TEST(Examples, ThereAreExamplesToRun) {
  EXPECT_GE(exampleScripts().size(), 3u);
}

class ExampleScript : public testing::TestWithParam<std::string> {};

TEST_P(ExampleScript, RunsOnAFreshSaveAndEveryCheckHolds) {
  runsClean((fs::path(QUILL_SOURCE_DIR) / "examples" / (GetParam() + ".script")).string());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleScript, testing::ValuesIn(exampleScripts()),
                         [](const testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(Examples, TheReadmesExampleScriptRunsAsWritten) {
  const std::string readme = readFile(fs::path(QUILL_SOURCE_DIR) / "README.md");
  const std::string opening = "```\n# comments and blank lines are fine\n";
  const std::size_t at = readme.find(opening);
  ASSERT_NE(at, std::string::npos) << "the README's example script is gone";
  const std::size_t from = at + 4;
  const std::size_t to = readme.find("```", from);
  ASSERT_NE(to, std::string::npos);
  e2e::TempDir dir;
  runsClean(dir.write("readme.script", readme.substr(from, to - from)));
}

}  // namespace
