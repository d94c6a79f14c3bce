// Attaching navigation to an engine: the NavWorld service and its frame step.
#pragma once

#include <memory>

namespace engine {

class Engine;
class NavWorld;

/// Owns the navigation of one engine while it lives. Destroy it before the engine: agents
/// leave the crowd, the frame step is taken out, and an empty world (no mesh, every query
/// false) is left behind as the service.
class NavRuntime {
 public:
  explicit NavRuntime(Engine& engine);
  ~NavRuntime();
  NavRuntime(const NavRuntime&) = delete;
  NavRuntime& operator=(const NavRuntime&) = delete;

  NavWorld& world();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

/// Creates the navigation world for `engine`, provides it as service<engine::NavWorld>(),
/// and registers its frame step (with the physics step, after physics when both are attached
/// in that order) and its rebuild on scene loads.
std::unique_ptr<NavRuntime> attachNav(Engine& engine);

}  // namespace engine
