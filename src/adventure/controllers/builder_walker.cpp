// The builder figure's straight-line walk and hammering.
#include "adventure/controllers/builder_walker.h"

#include <glm/geometric.hpp>

#include "engine/anim/animation.h"
#include "engine/engine.h"
#include "state/save_keys.h"

namespace adventure {

QUILL_COMPONENT(BuilderWalker);

void BuilderWalker::start() {
  anim_ = gameObject().getComponentInChildren<engine::Animation>(true);
  prefs_ = &service<platform::PrefsStore>();
  if (tipo >= 1 && tipo <= 5) restKey_ = state::SaveKeys::descanso.intern(*prefs_, tipo);
}

void BuilderWalker::pose(const std::string& clip) {
  // A clip that ran out (a hammer stroke) starts again: the pose holds while it is wanted.
  if (anim_ && anim_->hasClip(clip) && (anim_->currentClip() != clip || !anim_->isPlaying(clip)))
    anim_->crossFade(clip, 0.2f);
}

void BuilderWalker::Moving(glm::vec3 dir, float mult) {
  dir.y = 0.0f;
  if (glm::length(dir) < 0.1f) return;
  MoveToPosition(transform().position() + dir, mult);
}

void BuilderWalker::MoveToPosition(glm::vec3 position, float speedMult) {
  glm::vec3 delta = position - transform().position();
  delta.y = 0.0f;
  const float dist = glm::length(delta);
  // A little slack: a figure that stopped at StopDistance stays stopped despite rounding.
  walking = dist > StopDistance + 0.01f;
  if (walking) {
    working = false;
    const float step = std::min(Speed * speedMult * engine().time().deltaTime, dist - StopDistance);
    transform().setPosition(transform().position() + delta / dist * step);
    transform().lookAt(transform().position() + delta);
    pose(PoseWalk);
  } else {
    pose(working ? PoseWork : PoseIdle);  // strokes go on between the AI's attack presses
  }
}

void BuilderWalker::Attack() {
  const bool atWork = tipo >= 1 && tipo <= 5 && prefs_ && prefs_->getInt(restKey_) == 1;
  if (!atWork || walking) {
    working = false;
    return;
  }
  working = true;
  pose(PoseWork);
}

}  // namespace adventure
