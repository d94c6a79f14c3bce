// Locating and parsing data files, with a cache of parsed documents.
#include "engine/data/assets.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/data/json_text.h"

namespace engine {

#ifndef QUILL_ASSET_DIR
// Turns a scene, prefab or table name into a path below one root folder and hands back the parsed
// JSON document. The name is checked before a path is built from it; then file() does the size
// check, the read, the parse and the caching for all three kinds. file() itself takes a path as
// given and makes no name check. A missing, oversized or malformed file reaches the caller as
// AssetError.
#define QUILL_ASSET_DIR "assets"
#endif

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Assets::defaultRoot() {
  // A variable that is set but empty counts as unset and falls through to the compiled-in folder.
  if (const char* env = std::getenv("QUILLMOOR_ASSETS"); env && *env) return env;
  return QUILL_ASSET_DIR;
}

namespace {
// Scene and table names are plain file names: no folders, no "..".
bool safeName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('\0') == std::string::npos;
}
// Prefab names may name a sub-folder of prefabs/ ("buildings/gold_mine"): each part between
// the slashes is a plain name, so a name never leaves the prefab folder.
bool safePrefabName(const std::string& name) {
  std::size_t begin = 0;
  while (true) {
    // With "buildings/gold_mine" the first slash is at 9, so "buildings" is checked and begin
    // becomes 10; the next find gives npos, and the huge count makes substr take the rest,
    // "gold_mine". An empty part, as in "a//b" or "a/", fails in safeName.
    std::size_t slash = name.find('/', begin);
    if (!safeName(name.substr(begin, slash - begin))) return false;
    if (slash == std::string::npos) return true;
    begin = slash + 1;
  }
}
}  // namespace

std::filesystem::path Assets::scenePath(const std::string& name) const {
  return root_ / "scenes" / (name + ".json");
}
std::filesystem::path Assets::prefabPath(const std::string& name) const {
  return root_ / "prefabs" / (name + ".json");
}
std::filesystem::path Assets::tablePath(const std::string& name) const {
  return root_ / "tables" / (name + ".json");
}

std::filesystem::path Assets::texturePath(const std::string& name) const {
  if (!safeName(name)) return {};
  return root_ / "textures" / (name + ".png");
}

bool Assets::hasScene(const std::string& name) const {
  std::error_code ec;
  // The error_code overload turns a file-system error into false instead of a throw.
  return safeName(name) && std::filesystem::is_regular_file(scenePath(name), ec);
}

std::shared_ptr<const nlohmann::json> Assets::scene(const std::string& name) {
  if (!safeName(name)) throw AssetError("'" + name + "' is not a valid scene name");
  return file(scenePath(name));
}
std::shared_ptr<const nlohmann::json> Assets::prefab(const std::string& name) {
  if (!safePrefabName(name)) throw AssetError("'" + name + "' is not a valid prefab name");
  return file(prefabPath(name));
}
std::shared_ptr<const nlohmann::json> Assets::table(const std::string& name) {
  if (!safeName(name)) throw AssetError("'" + name + "' is not a valid table name");
  return file(tablePath(name));
}

std::shared_ptr<const nlohmann::json> Assets::file(const std::filesystem::path& path) {
  std::string key = path.string();
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // A missing file sets ec and skips this check; the open below then reports it.
  if (!ec && size > kMaxDataFileBytes) {
    throw AssetError(key + ": " + std::to_string(size) +
                     " bytes is more than a data file may have (" +
                     std::to_string(kMaxDataFileBytes) + ")");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(key + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    auto doc = std::make_shared<const nlohmann::json>(parseDataText(buffer.str(), key));
    // Stored only after a successful parse, so a file that failed is read again on the next
    // request.
    cache_[key] = doc;
    return doc;
  } catch (const JsonTextError& e) {
    throw AssetError(e.what());
  }
}

}  // namespace engine
