// The attack and combo sequencer of a character, hit stun, and the per-frame tick.
#include <charconv>

#include "adventure/character/character_attack.h"
#include "adventure/character/character_system.h"
#include "adventure/common/network_role.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/character_mover.h"

namespace adventure {

namespace {

// The move index an entry of a combo list names; -1 for an entry that is not a number (a
// fault of the character's template: the move simply does not start).
int entryIndex(const std::string& entry) {
  int v = -1;
  const char* b = entry.data();
  const char* e = b + entry.size();
  while (b < e && *b == ' ') ++b;
  // from_chars does not skip blanks itself, hence the loop above. It stops at the first character
  // that is not a digit, so " 12x" gives 12, while "", "abc" or a number too big for int give -1.
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() ? v : -1;
}

// Empty pieces are kept, so positions match the text: "0,,1" gives three entries and "" gives one
// empty entry. entryIndex turns an empty entry into -1.
std::vector<std::string> splitComma(const std::string& s) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = s.find(',', from);
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

}  // namespace

void CharacterSystem::Attack() {
  NetworkRole& net = networkRole(engine());
  // Every peer plays the same moves: the press goes to all, this one included.
  if (net.networked()) {
    net.send(gameObject(), "Attacking", RpcMode::All, {});
  } else {
    Attacking();
  }
}

void CharacterSystem::Attacking() {
  if (hited) return;
  const float now = static_cast<float>(engine().time().time);
  if (attackStack > 0) {
    // A follow-up press counts only 0.2 to 1.0 s after the last counted one. Presses at 0, 0.1 and
    // 0.4 s leave the stack at 2, because the second comes too early. update() also clears the
    // stack after 0.5 s, and a press after that starts again at 1.
    const float since = now - attackStackTimeTemp;
    if (since > 0.2f && since < 1.0f) {
      attackStack += 1;
      attackStackTimeTemp = now;
    }
  } else {
    attackStack = 1;
    attackStackTimeTemp = now;
  }
  fightAnimation();
}

void CharacterSystem::resetCombo() {
  attackStep = 0;
  attackStack = 0;
  attacking = false;
}

bool CharacterSystem::moveClipExists(const AttackAnimation& move) const {
  engine::Animation* clips = clips_.get();
  if (!clips) return false;
  return move.Motion.empty() ? clips->hasClip(move.AttackName) : clips->hasClip(move.Motion);
}

const std::string& CharacterSystem::moveClipName(const AttackAnimation& move) const {
  return move.Motion.empty() ? move.AttackName : move.Motion;
}

// Starts the move that attackStep points to, without advancing it; only the end of a move does
// that. A step past the list wraps to the first entry. With comboList {"0", "2"} and attackStep 1,
// the move is AttackAnimations[2].
void CharacterSystem::fightAnimation() {
  if (comboList.empty()) return;
  if (attackStep >= static_cast<int>(comboList.size())) resetCombo();
  const int index = entryIndex(comboList[static_cast<std::size_t>(attackStep)]);
  if (index < 0 || index >= static_cast<int>(AttackAnimations.size()) || !characterAttack.get()) {
    return;
  }
  if (Mecanim) {
    if (engine::Animator* a = animator.get()) {
      // State 2 is what tickAnimatorCombo waits for; GotHit sets 3, and a finished move or stun
      // sets 0.
      a->setInt("State", 2);
      a->setInt("AttackType", ComboType);
      a->setInt("AttackIndex", attackStep);
      // The shipped controllers pick the move's clip by its index.
      a->setInt("Attack", index);
    }
    return;
  }
  const AttackAnimation& move = AttackAnimations[static_cast<std::size_t>(index)];
  engine::Animation* clips = clips_.get();
  if (!clips || !moveClipExists(move)) return;
  const std::string& name = moveClipName(move);
  clips->setBlendMode(
      name, move.BlendMode == 1 ? engine::BlendMode::Additive : engine::BlendMode::Normal);
  // The move plays on the attack layer from its first frame (the sequencer keeps it there):
  // a controller's idle or run cross-fade later in the same frame stays on the base layer
  // instead of fading the move out before the sequencer ever sees it playing.
  clips->setLayer(name, 2);
  clips->play(name);
}

void CharacterSystem::GotHit(float time) {
  if (IsHero) return;
  if (Mecanim) {
    if (engine::Animator* a = animator.get()) a->setInt("State", 3);
  } else if (engine::Animation* clips = clips_.get(); clips && clips->hasClip(PoseHit)) {
    clips->stop();
    clips->play(PoseHit);
  }
  // The stun is counted in frame time: time 1 at 0.02 s per frame gives 0.02 s, which update()
  // then counts down.
  frozetime = engine().time().deltaTime * time;
  hited = true;
}

// Expects attackStep to be advanced already. Two or more stacked presses start the next move at
// once; otherwise the step is kept for a later press, unless the list is finished.
void CharacterSystem::moveEnded() {
  if (attackStack >= 2) {
    fightAnimation();
  } else if (attackStep >= static_cast<int>(comboList.size())) {
    resetCombo();
  }
}

void CharacterSystem::tickClipCombo() {
  engine::Animation* clips = clips_.get();
  if (!clips || attackStep >= static_cast<int>(comboList.size())) return;
  const int index = entryIndex(comboList[static_cast<std::size_t>(attackStep)]);
  if (index < 0 || index >= static_cast<int>(AttackAnimations.size())) return;
  const AttackAnimation& move = AttackAnimations[static_cast<std::size_t>(index)];
  if (!moveClipExists(move)) return;
  const std::string& name = moveClipName(move);
  if (clips->currentClip() != name || !clips->isPlaying(name)) return;
  engine::ClipState* state = clips->state(name);
  if (!state) return;
  state->layer = 2;
  // Set on each tick of the move, so a change of attack speed takes effect in the middle of it.
  state->speed = speedAttack + SpeedAttack;
  attacking = true;
  CharacterAttack* attack = characterAttack.get();
  // Frames seldom land exactly on AttackTime, so the first one at or past it fires and diddamaged
  // blocks the rest. With AttackTime 0.4 and frames at 0.38 and 0.42, the hit comes at 0.42.
  if (state->time >= move.AttackTime && !diddamaged) {
    diddamaged = true;
    if (attack) attack->DoAttack();
  }
  // The move ends at 90% of its clip. An AttackTime beyond that point may never be reached: in a 1
  // s clip with AttackTime 0.95, a frame at 0.92 ends the move without a hit.
  if (state->normalizedTime() >= 0.9f) {
    diddamaged = false;
    attacking = false;
    attackStep += 1;
    // Must come before fightAnimation: if the next entry names the same clip, it would otherwise
    // still stand past 0.9.
    clips->rewind(name);
    if (attackStack < 2) {
      clips->stop();
      if (attackStep >= static_cast<int>(comboList.size())) resetCombo();
    } else {
      fightAnimation();
    }
    if (CharacterAttack* a = characterAttack.get()) a->StartDamage();
  }
}

void CharacterSystem::tickAnimatorCombo() {
  engine::Animator* a = animator.get();
  if (!a || a->getInt("State") != 2 || attackStep >= static_cast<int>(comboList.size())) return;
  a->speed = speedAttack + SpeedAttack;
  // Until the animator is in a state tagged "Attack", its normalised time belongs to another state
  // and could fire the hit too early.
  if (!a->isTag("Attack")) return;
  attacking = true;
  const int index = entryIndex(comboList[static_cast<std::size_t>(attackStep)]);
  if (index < 0 || index >= static_cast<int>(AttackAnimations.size())) return;
  const AttackAnimation& move = AttackAnimations[static_cast<std::size_t>(index)];
  const float t = a->normalizedTime();
  if (t >= move.AttackTime && !diddamaged) {
    diddamaged = true;
    if (CharacterAttack* attack = characterAttack.get()) attack->DoAttack();
  }
  if (t > 0.9f) {
    a->play(a->currentStateName(), 0.0f);
    // State is cleared before moveEnded because that call may start the next move and set it to 2
    // again; the other way round, the new move would be cancelled.
    a->setInt("State", 0);
    diddamaged = false;
    attacking = false;
    attackStep += 1;
    moveEnded();
    if (CharacterAttack* attack = characterAttack.get()) attack->StartDamage();
  }
}

void CharacterSystem::update() {
  gameObject().setDontDestroyOnLoad(DontDestroy);
  const float now = static_cast<float>(engine().time().time);
  const float dt = engine().time().deltaTime;
  // Stacked presses expire 0.5 s after the last counted one. The running move still plays to its
  // end, but no further move follows by itself.
  if (now - attackStackTimeTemp > 0.5f) attackStack = 0;
  attacking = false;
  // A character without a combo neither attacks nor recovers nor broadcasts.
  if (ComboAttackLists.empty() || ComboType < 0 ||
      ComboType >= static_cast<int>(ComboAttackLists.size())) {
    return;
  }
  // Rebuilt each frame, so a changed ComboType applies at once. attackStep is kept, and may then
  // lie past a shorter list, which is why the tick functions check it.
  comboList = splitComma(ComboAttackLists[static_cast<std::size_t>(ComboType)]);
  if (Mecanim) {
    tickAnimatorCombo();
  } else {
    tickClipCombo();
  }
  // The clamp keeps the blend from overshooting: from 0.01 s per frame upwards the multiplier
  // returns to 1 in one step, while at 0.004 s it covers 40% of the way.
  speedMoveMult = glm::mix(speedMoveMult, 1.0f, glm::clamp(dt * 100.0f, 0.0f, 1.0f));
  if (hited) {
    frozetime -= dt;
    if (frozetime <= 0.0f) {
      hited = false;
      if (Mecanim) {
        if (engine::Animator* a = animator.get()) a->setInt("State", 0);
      } else if (engine::Animation* clips = clips_.get(); clips && clips->hasClip(PoseIdle)) {
        clips->play(PoseIdle);
      }
    }
  }
  NetworkRole& net = networkRole(engine());
  if (net.networked() && net.owns(gameObject())) {
    auto* mover = gameObject().getComponent<engine::CharacterMover>();
    net.send(gameObject(), "MoveToPositionRotation", RpcMode::Others,
             {transform().position(), transform().rotation(), 1.0f,
              mover ? glm::length(mover->velocity()) : 0.0f});
  }
}

}  // namespace adventure
