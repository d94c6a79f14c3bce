// The village builder figure's legs: walks in straight lines and hammers at the site.
#pragma once

#include <string>
#include <vector>

#include "adventure/controllers/controlled_character.h"
#include "engine/component.h"
#include "engine/data/registry.h"
#include "platform/prefs/prefs_store.h"

namespace engine {
class Animation;
}

namespace adventure {

/// The character an AICharacterController drives on a village builder figure. The village
/// ground has no navigation surface, so the figure walks straight towards its point, stopping
/// `StopDistance` short of it; an attack press is a hammer stroke, taken only while the builder
/// works ("descanso"+tipo is 1).
class BuilderWalker : public engine::Component, public ControlledCharacter {
 public:
  int tipo = 0;                      ///< builder number 1..5
  float Speed = 3.0f;                ///< walking speed, units per second
  float StopDistance = 1.5f;         ///< how far from its point the figure stops
  std::string PoseIdle = "idle";     ///< clip while standing
  std::string PoseWalk = "walk";     ///< clip while walking
  std::string PoseWork = "attack1";  ///< the hammer stroke, looped at the site
  bool walking = false;              ///< moved this frame
  bool working = false;              ///< hammering

  void start() override;

  void Moving(glm::vec3 dir, float mult) override;
  void MoveToPosition(glm::vec3 position, float speedMult) override;
  void Attack() override;
  float PrimaryWeaponDistance() const override { return StopDistance; }
  std::vector<std::string>& TargetTag() override { return targetTag_; }

  static void reflect(engine::Reflect<BuilderWalker>& r) {
    r.field("tipo", &BuilderWalker::tipo)
        .field("Speed", &BuilderWalker::Speed)
        .field("StopDistance", &BuilderWalker::StopDistance)
        .field("PoseIdle", &BuilderWalker::PoseIdle)
        .field("PoseWalk", &BuilderWalker::PoseWalk)
        .field("PoseWork", &BuilderWalker::PoseWork)
        .field("walking", &BuilderWalker::walking)
        .field("working", &BuilderWalker::working);
  }

 private:
  void pose(const std::string& clip);
  std::vector<std::string> targetTag_;  // builders hunt nothing
  engine::Animation* anim_ = nullptr;
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey restKey_{};
};

}  // namespace adventure
