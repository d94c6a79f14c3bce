// The game's sound files: which clips exist in the sounds folder and how long each one lasts.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

/// A clip that cannot be played: no file, or no listed length. what() names the file.
struct SoundError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The folder assets/sounds/: NAME.wav files and sounds.json, the length of every clip in
/// seconds (written by scripts/make_sounds.sh), so headless runs know when a clip ends without
/// decoding it.
class SoundCatalogue {
 public:
  explicit SoundCatalogue(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// The clip's length in seconds. Throws SoundError for a bad name, a missing file or a clip
  /// that sounds.json does not list.
  double length(const std::string& clip);
  /// The length, or nullopt where length() would throw.
  std::optional<double> find(const std::string& clip);
  /// Where the clip's file is.
  std::filesystem::path path(const std::string& clip) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void loadList();
  std::filesystem::path folder_;
  bool listed_ = false;
  std::string listProblem_;  ///< why sounds.json could not be read ("" when it was)
  std::unordered_map<std::string, double> lengths_;
  std::unordered_map<std::string, double> checked_;  ///< clips whose file was found
};

}  // namespace engine
