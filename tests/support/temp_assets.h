// A throw-away asset folder for tests that need scene and prefab files of their own.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testing_support {

// Owns a uniquely named folder under the system's temp directory, made with its three subfolders
// on construction and deleted with everything in it on destruction.
class TempAssets {
 public:
  TempAssets() {
    std::random_device rd;
    // Two random draws joined into the name keep test processes running at once out of each
    // other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("quill-assets-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
    std::filesystem::create_directories(root_ / "tables");
  }
  ~TempAssets() {
    std::error_code ec;
    // The error_code overload reports a failed delete without throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  void scene(const std::string& name, const std::string& json) {
    write("scenes/" + name + ".json", json);
  }
  void prefab(const std::string& name, const std::string& json) {
    write("prefabs/" + name + ".json", json);
  }
  void write(const std::string& rel, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // caller loads it.
    std::ofstream(root_ / rel) << text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace testing_support
