// Runs the quillmoor binary for end-to-end tests and collects its exit status and output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

struct Result {
  int status = -1;
  std::string out;
  std::string err;
  bool outHas(const std::string& s) const { return out.find(s) != std::string::npos; }
  bool errHas(const std::string& s) const { return err.find(s) != std::string::npos; }
};

/// A fresh directory under the system temp folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("quill-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }
  /// Writes a text file inside the directory and returns its path.
  std::string write(const std::string& rel, const std::string& text) const {
    std::ofstream(path_ / rel, std::ios::binary) << text;
    return (path_ / rel).string();
  }

 private:
  std::filesystem::path path_;
};

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

/// Longest a single quillmoor command of a test may take (it then exits with 124).
inline constexpr int kTimeoutSeconds = 120;

/// Runs quillmoor with `args`; `env` is a list of NAME=VALUE settings for the process.
inline Result quillmoor(const std::vector<std::string>& args,
                        const std::vector<std::string>& env = {}) {
  TempDir scratch;
  std::string cmd;
  for (const std::string& e : env) cmd += shellQuote(e) + " ";
  // A run that hangs fails its test instead of stopping the suite.
  cmd += "timeout -k 5 " + std::to_string(kTimeoutSeconds) + " " + shellQuote(QUILLMOOR_BIN);
  for (const std::string& a : args) cmd += " " + shellQuote(a);
  const std::string errFile = (scratch / "stderr").string();
  cmd += " 2>" + shellQuote(errFile);
  if (!env.empty()) cmd = "env " + cmd;

  Result r;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errFile, std::ios::binary);
  std::ostringstream err;
  err << in.rdbuf();
  r.err = err.str();
  return r;
}

/// The save file a save directory holds once something was written to it.
inline std::filesystem::path saveFile(const std::filesystem::path& saveDir) {
  return saveDir / "prefs.sqlite3";
}

/// `quillmoor run --headless` on a save folder with a fixed clock start, then `extra`.
inline std::vector<std::string> headlessRunArgs(const std::string& save,
                                                const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"run", "--headless",    "--save-dir",
                                   save,  "--clock-start", "2026-01-01T00:00:00Z"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

}  // namespace e2e
