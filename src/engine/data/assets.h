// Finds and parses the game's data files: scenes, prefabs and tables.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

namespace engine {

/// A data file that is missing or not valid JSON; the message names the file.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The asset folder (scenes/, prefabs/, tables/) and a cache of parsed files.
class Assets {
 public:
  explicit Assets(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  std::filesystem::path scenePath(const std::string& name) const;
  std::filesystem::path prefabPath(const std::string& name) const;
  std::filesystem::path tablePath(const std::string& name) const;
  /// textures/<name>.png; empty when the name could leave the folder.
  std::filesystem::path texturePath(const std::string& name) const;
  bool hasScene(const std::string& name) const;

  /// Parsed file contents, cached. Throws AssetError.
  std::shared_ptr<const nlohmann::json> scene(const std::string& name);
  std::shared_ptr<const nlohmann::json> prefab(const std::string& name);
  std::shared_ptr<const nlohmann::json> table(const std::string& name);
  std::shared_ptr<const nlohmann::json> file(const std::filesystem::path& path);

  /// The folder the build was made from, or $QUILLMOOR_ASSETS when set.
  static std::filesystem::path defaultRoot();

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
};

}  // namespace engine
