// The window's sound device: opens SDL's audio output, decodes each clip once, and plays the
// voices the engine's audio service feeds it every frame. Without a device it stays silent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/audio_mix.h"
#include "engine/engine.h"

namespace app::desktop {

class AudioOutput : engine::FrameSystem {
 public:
  using Say = std::function<void(const std::string&)>;
  /// Opens the default output device (48 kHz float stereo, or what the device offers at that
  /// format) and says so; when none opens it says why, once, and the game goes on silent.
  AudioOutput(engine::Engine& engine, Say say);
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open() const { return device_ != 0; }
  /// Sounds handed to the device so far.
  int played() const { return played_; }
  /// One line for the end of the run: what was played and decoded.
  std::string summary() const;

 private:
  void endOfFrame() override;
  void applicationPause(bool paused) override;
  std::shared_ptr<const MixClip> clip(const std::string& name);
  static void callback(void* self, std::uint8_t* stream, int bytes);

  engine::Engine& engine_;
  Say say_;
  std::uint32_t device_ = 0;
  int rate_ = 48000;
  bool ownsSubsystem_ = false;
  std::vector<MixVoice> voices_;  ///< touched by the callback: change only with the device locked
  std::unordered_map<std::string, std::shared_ptr<const MixClip>> clips_;
  int played_ = 0;
  int failedClips_ = 0;
};

}  // namespace app::desktop
