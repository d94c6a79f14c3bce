// The frame loop: one tick runs input, network, physics, starts, updates, routines,
// late updates, the GUI pass, end-of-frame destroys and scene loads, and the save hand-off.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/input.h"
#include "engine/random.h"
#include "engine/routines.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

class Gui;
class Assets;
class AudioService;

/// A system that takes part in the frame (physics, networking, the save writer). The engine
/// calls the hooks at their fixed place in the tick.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void networkReceive() {}                   ///< step 2
  virtual void physicsStep(float /*dt*/) {}          ///< step 3 (and trigger/contact callbacks)
  virtual void animate(float /*dt*/) {}              ///< step 6b (after the delayed routines)
  virtual void endOfFrame() {}                       ///< step 10 (after destroys and scene loads)
  virtual void applicationPause(bool /*paused*/) {}  ///< after the components were told
  virtual void applicationQuit() {}                  ///< after the components were told
  virtual void sceneChanged() {}                     ///< after a new scene was loaded
};

/// Finds the object under a screen point (installed by the physics layer with the camera).
class Picker {
 public:
  virtual ~Picker() = default;
  virtual GameObject* pick(glm::vec2 screenPoint) = 0;
};

struct EngineConfig {
  std::filesystem::path assetDir;  ///< folder with scenes/, prefabs/ and tables/
  std::uint64_t randomSeed = 0;    ///< 0: seeded from the device (both streams)
  int screenWidth = 1280;
  int screenHeight = 720;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  /// The simulation's draws (reproducible from EngineConfig::randomSeed).
  Random& random() { return random_; }
  /// Draws for effects only, a stream of its own: using it never changes the simulation.
  Random& cosmeticRandom() { return cosmeticRandom_; }
  Routines& routines() { return routines_; }
  Assets& assets() { return *assets_; }
  /// Sound: master volume, pause, the voices and the record of what played.
  AudioService& audio() { return *audio_; }
  const EngineConfig& config() const { return config_; }
  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }
  void setScreenSize(int width, int height);

  /// Runs one frame of `dt` unscaled seconds. The GUI pass uses `gui` when given.
  void tick(double dt, Gui* gui = nullptr);

  /// Loads a scene at once (start-up, tests). Returns false and logs when the build has no
  /// such scene or its file does not load; the current objects are then left as they were.
  bool loadSceneNow(const std::string& name);
  /// Loads a scene at the end of the current frame. A name the build does not contain is
  /// logged and the current scene keeps running.
  void loadScene(const std::string& name);
  bool hasScene(const std::string& name) const;

  /// Tells every component (then every FrameSystem) that the application paused/resumed.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  /// Tells every component (then every FrameSystem) that the application quits.
  void quit();
  bool quitting() const { return quitting_; }

  /// Delivers a press to an object the way a finger on it would: onMouseDown on its active,
  /// enabled components (and onMouseUp when the press ends, for release=true).
  void deliverTouch(GameObject& object, bool release = true);

  // ---- services the game provides (preferences store, clocks, ...) ----
  template <class T>
  void provide(T& service) {
    services_[typeid(T)] = &service;
  }
  /// The service of type T is gone (its provider ends).
  template <class T>
  void withdraw() {
    services_.erase(typeid(T));
  }
  template <class T>
  T* findService() const {
    return static_cast<T*>(findService(typeid(T)));
  }
  void* findService(const std::type_info& type) const {
    auto it = services_.find(type);
    return it == services_.end() ? nullptr : it->second;
  }
  template <class T>
  T& service() const {
    if (T* s = findService<T>()) return *s;
    throw std::logic_error(std::string("engine service not provided: ") + typeid(T).name());
  }

  void addSystem(FrameSystem& system) { systems_.push_back(&system); }
  void removeSystem(FrameSystem& system);
  void setPicker(Picker* picker) { picker_ = picker; }
  Picker* picker() const { return picker_; }

 private:
  void runStarts();
  void applyUiCapture();
  void deliverPointerPress();
  void finishFrame();
  /// False (logged, current scene kept) when the scene does not load.
  bool changeScene(const std::string& name);

  EngineConfig config_;
  std::unique_ptr<Assets> assets_;
  // Before the scene: sources unregister from it while the scene is taken down.
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<Scene> scene_;
  Time time_;
  Input input_;
  Random random_;
  Random cosmeticRandom_;
  Routines routines_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<FrameSystem*> systems_;
  Picker* picker_ = nullptr;
  ObjectRef pressedObject_;
  /// A press that began over the retained UI: the pointer counts as over the UI until every
  /// finger and button is up again, as the window's UI layer captures it.
  bool uiCapture_ = false;
  std::string pendingScene_;
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace engine
