// The frame loop and the application-level events (pause, quit, scene changes).
#include "engine/engine.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_service.h"
#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/ui_hit.h"

namespace engine {

namespace {
/// Which stream of a run's seed the cosmetic draws take (the simulation takes the seed itself).
constexpr std::uint64_t kCosmeticStream = 1;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      assets_(std::make_unique<Assets>(config_.assetDir.empty() ? Assets::defaultRoot()
                                                                : config_.assetDir)),
      audio_(std::make_unique<AudioService>(*this)),
      scene_(std::make_unique<Scene>(*this)),
      random_(config_.randomSeed),
      cosmeticRandom_(Random::derivedSeed(config_.randomSeed, kCosmeticStream)) {
  provide<AudioService>(*audio_);
  addSystem(*audio_);
}

Engine::~Engine() {
  scene_->clearAll();
  routines_.clear();
}

void Engine::setScreenSize(int width, int height) {
  config_.screenWidth = width;
  config_.screenHeight = height;
}

void Engine::removeSystem(FrameSystem& system) {
  std::erase(systems_, &system);
}

void Engine::tick(double dt, Gui* gui) {
  // Time first: everything in this frame sees the new time.
  time_.frameCount += 1;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.deltaTime = static_cast<float>(dt * time_.timeScale);
  time_.unscaledTime += dt;
  time_.time += dt * time_.timeScale;
  time_.timeSinceLevelLoad += dt * time_.timeScale;
  time_.smoothDeltaTime =
      time_.frameCount == 1
          ? time_.deltaTime
          : time_.smoothDeltaTime + 0.2f * (time_.deltaTime - time_.smoothDeltaTime);

  // 1. input snapshot and presses on objects
  input_.beginFrame(time_.unscaledDeltaTime);
  applyUiCapture();
  deliverPointerPress();
  // 2. network, 3. physics
  for (FrameSystem* s : systems_) s->networkReceive();
  for (FrameSystem* s : systems_) s->physicsStep(time_.deltaTime);
  // 4. starts
  runStarts();
  // 5. updates
  {
    // The lists hold only running components and are rebuilt between passes; one that stops
    // mid-pass is swapped for a blank, so the pass needs no per-component checks.
    for (Component* c : scene_->updateList()) c->update();
  }
  // 6. delayed routines
  routines_.runDue(time_.time);
  // 6b. animation: after the updates and routines that set parameters or play clips, so
  // the late updates (cameras, archers reading normalised time) see this frame's poses.
  for (FrameSystem* s : systems_) s->animate(time_.deltaTime);
  // 7. late updates
  {
    for (Component* c : scene_->lateUpdateList()) c->lateUpdate();
  }
  // 8. GUI pass
  if (gui) {
    if (auto* scripted = dynamic_cast<ScriptedGui*>(gui)) scripted->beginPass();
    for (Component* c : scene_->guiList()) {
      gui->setSkin("");  // each component starts from the plain look and picks its own
      c->onGui(*gui);
    }
  }
  // 9. destroys and scene load, 10. hand-off of the frame's saved changes
  finishFrame();
  for (FrameSystem* s : systems_) s->endOfFrame();
}

void Engine::runStarts() {
  if (!scene_->pendingStartsDirty()) return;
  scene_->clearPendingStartsDirty();
  std::vector<Component*> batch;
  batch.swap(scene_->pendingStarts());
  for (Component* c : batch) {
    if (c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      if (!c->owner_->destroyed() && !c->removed_) scene_->waitForStart(*c);
      continue;
    }
    c->started_ = true;
    c->refreshRunnable();
    c->start();
  }
}

void Engine::applyUiCapture() {
  const bool anyDown =
      input_.getMouseButton(0) || input_.getMouseButtonDown(0) || input_.touchCount() > 0;
  if (!anyDown) {
    uiCapture_ = false;
    return;
  }
  // Only a press that begins decides; a finger that started on the world and slides over a
  // panel stays with the world.
  const auto w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
  if (input_.getMouseButtonDown(0) && uiTakesPoint(*scene_, input_.mousePosition, w, h)) {
    uiCapture_ = true;
  }
  for (const Touch& t : input_.touches()) {
    if (t.phase == TouchPhase::Began && uiTakesPoint(*scene_, t.position, w, h)) uiCapture_ = true;
  }
  if (uiCapture_) input_.pointerOverUi = true;
}

void Engine::deliverPointerPress() {
  if (input_.getMouseButtonDown(0) && !input_.pointerOverUi && picker_) {
    if (GameObject* hit = picker_->pick(input_.mousePosition)) {
      pressedObject_ = hit;
      deliverTouch(*hit, /*release=*/false);
    }
  }
  if (input_.getMouseButtonUp(0) && pressedObject_) {
    GameObject* o = pressedObject_.get();
    pressedObject_ = ObjectRef();
    if (o && o->activeInHierarchy()) {
      for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c->isActiveAndEnabled()) c->onMouseUp();
      }
    }
  }
}

void Engine::deliverTouch(GameObject& object, bool release) {
  if (!object.activeInHierarchy()) return;
  ObjectRef ref = object.ref();
  for (std::size_t i = 0; i < object.components().size() && ref; ++i) {
    Component* c = object.components()[i].get();
    if (c->isActiveAndEnabled()) c->onMouseDown();
  }
  if (!release) return;
  for (std::size_t i = 0; ref && i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (c->isActiveAndEnabled()) c->onMouseUp();
  }
}

void Engine::finishFrame() {
  scene_->updateDelayedDestroys(time_.time);
  scene_->removeDestroyed();
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    changeScene(name);
  }
}

bool Engine::hasScene(const std::string& name) const {
  return assets_->hasScene(name);
}

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log("scene '" + name + "' is not in this build (no " + assets_->scenePath(name).string() +
        "); staying in '" + scene_->name() + "'");
    return;
  }
  pendingScene_ = name;
}

bool Engine::loadSceneNow(const std::string& name) {
  if (!hasScene(name)) {
    log("scene '" + name + "' is not in this build (no " + assets_->scenePath(name).string() + ")");
    return false;
  }
  return changeScene(name);
}

bool Engine::changeScene(const std::string& name) {
  std::shared_ptr<const nlohmann::json> doc;
  try {
    doc = assets_->scene(name);
    // Build it once without waking anything: bad data must not leave the player in an empty
    // world, so the current scene is only replaced by a scene that loads.
    Scene trial(*this);
    SceneLoader(trial, *assets_).loadDocument(*doc, assets_->scenePath(name).string(), false);
  } catch (const std::exception& e) {
    log("scene '" + name + "' cannot be loaded: " + e.what() + "; staying in '" + scene_->name() +
        "'");
    return false;
  }
  scene_->clearForSceneChange();
  scene_->setName(name);
  time_.timeSinceLevelLoad = 0.0;
  SceneLoader(*scene_, *assets_).loadDocument(*doc, assets_->scenePath(name).string());
  log("scene '" + name + "' loaded");
  for (FrameSystem* s : systems_) s->sceneChanged();
  return true;
}

void Engine::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (GameObject* o : std::vector<GameObject*>(scene_->objectsInOrder())) {
    if (!o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c->enabled() && !c->removed()) c->onApplicationPause(paused);
    }
  }
  for (FrameSystem* s : systems_) s->applicationPause(paused);
}

void Engine::quit() {
  if (quitting_) return;
  quitting_ = true;
  for (GameObject* o : std::vector<GameObject*>(scene_->objectsInOrder())) {
    if (!o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c->enabled() && !c->removed()) c->onApplicationQuit();
    }
  }
  for (FrameSystem* s : systems_) s->applicationQuit();
}

}  // namespace engine
