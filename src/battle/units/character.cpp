// The battle unit: target and castle choice, movement, attacks, loot, death, summoning and
// tap-to-move.
#include "battle/units/character.h"

#include <cmath>
#include <limits>

#include "battle/state/battle_state.h"
#include "battle/units/archer.h"
#include "battle/units/castle.h"
#include "engine/anim/animator.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics_world.h"
#include "engine/ui_show.h"
#include "state/save_keys.h"

namespace battle {

// Runs one unit's battle frame by frame. update() rereads the saved keys, picks a target, moves
// and attacks, and only then checks for death, the player's order and the walking animation.
// Attackers write straight into the lives of their foe or castle, and the victim acts on it in its
// own update(). Wizards also run a chain of timed routines beside update(); the two meet in
// wizardSpawns, which keeps the agent halted and the animation untouched while skeletons appear.
// Gold and elixir live in the preference store, shared by all units.
QUILL_COMPONENT(Character);

using state::SaveKeys;

namespace {
constexpr float kKeepTargetWithin = 2.0f;
/// A destination moved less than this is not handed to the agent again (no replanning).
constexpr float kReplanDistance = 0.25f;
}  // namespace

void Character::awake() {
  prefs_ = &service<platform::PrefsStore>();
  state_ = &service<BattleState>();
  kGanhouElixir_ = prefs_->key(SaveKeys::ganhouelixir);
  kGanhouMoeda_ = prefs_->key(SaveKeys::ganhoumoeda);
  kTutorial_ = prefs_->key(SaveKeys::tutorial1);
  kLevel_ = prefs_->key(SaveKeys::level_goblin);
  kMoeda_ = prefs_->key(SaveKeys::moeda);
  kElixir_ = prefs_->key(SaveKeys::elixir);
}

// A kept object within 2 units wins without a search, so a target 1.5 away stays even if another
// comes within 0.5; this stops a unit in a melee from switching back and forth. Beyond that the
// search decides, by plain scan or through the shared grid as state_->naiveScan says.
engine::GameObject* Character::nearest(const std::string& tag, engine::GameObject* keep) {
  const glm::vec3 from = transform().position();
  if (keep && glm::distance(keep->transform().position(), from) <= kKeepTargetWithin) return keep;
  engine::GameObject* found =
      state_->naiveScan
          ? TagGrid::scan(scene(), tag, from)
          : state_->grid.nearest(scene(), tag, from, state_->stamp(engine().time().frameCount));
  return found ? found : keep;
}

void Character::start() {
  selected = false;
  goingToClickedPos = false;
  agent_ = gameObject().getComponent<engine::NavAgent>();
  animators_ = gameObject().getComponentsInChildren<engine::Animator>(true);
  attackingId_ = engine::Animator::stringToHash("Attacking");
  spawningId_ = engine::Animator::stringToHash("Spawning");
  stateId_ = engine::Animator::stringToHash("state");
  if (engine::GameObject* h = gameObject().findChild("Health")) {
    health_ = engine::ObjectRef(h);
    if (engine::GameObject* bar = h->findChild("Healthbar")) {
      healthbar_ = engine::Ref<engine::UiSlider>(bar->getComponent<engine::UiSlider>());
      if (engine::GameObject* fill = bar->findChild("Fill")) healthFill_ = engine::ObjectRef(fill);
    }
    h->setActive(false);
  }
  if (engine::GameObject* s = gameObject().findChild("selected object")) {
    selectedObject_ = engine::ObjectRef(s);
    s->setActive(false);
  }
  if (engine::UiSlider* bar = healthbar_.get()) bar->maxValue = lives;
  // The lives set on the template count as full; update() shows the health bar only once lives
  // differ from this.
  startLives = lives;
  defaultStoppingDistance = agent_ ? agent_->stoppingDistance : 0.0f;
  chooseCastle();
  if (engine::GameObject* dust = gameObject().findChild("dust")) {
    dustEffect_ =
        engine::Ref<engine::fx::ParticleSystem>(dust->getComponent<engine::fx::ParticleSystem>());
  }
  if (wizard)
    startRoutine(0.0, [this] {
      if (engine::fx::ParticleSystem* fx = spawnEffect.get()) fx->stop();
      summonCheck();
    });
}

// The int fields are copies for this frame. loot() writes to the store and not to them, so its
// changes show here at the next read.
void Character::readKeys() {
  ganhouelixir = prefs_->getInt(kGanhouElixir_);
  ganhoumoeda = prefs_->getInt(kGanhouMoeda_);
  tutorial1 = prefs_->getInt(kTutorial_);
  level_goblin = prefs_->getInt(kLevel_);
  moeda = prefs_->getInt(kMoeda_);
  elixir = prefs_->getInt(kElixir_);
  // The online and tutorial battles (level 0 after the tutorial) loot the plain pools.
  const int level = (tutorial1 == 30 && level_goblin == 0) ? 0 : level_goblin;
  const bool plain = tutorial1 == 30 && level_goblin == 0;
  // Pool keys are looked up again only when the pool changes. The plain pools are marked -2, apart
  // from the initial -1: tutorial1 30 with level_goblin 0 gives -2, level_goblin 3 gives 3, and
  // level_goblin 0 before the tutorial reaches 30 gives 0.
  if (poolLevel_ != (plain ? -2 : level)) {
    poolLevel_ = plain ? -2 : level;
    kPoolGold_ = plain ? prefs_->key(SaveKeys::saque_moeda)
                       : SaveKeys::saque_moedaLevel.intern(*prefs_, level);
    kPoolElixir_ = plain ? prefs_->key(SaveKeys::saque_elixir)
                         : SaveKeys::saque_elixirLevel.intern(*prefs_, level);
  }
  saque_moeda = prefs_->getInt(kPoolGold_);
  saque_elixir = prefs_->getInt(kPoolElixir_);
}

// Stores the castle's position as it is now. When none is found, the last position stays and the
// unit goes on walking to it.
void Character::chooseCastle() {
  engine::GameObject* c = nearest(attackCastleTag, nullptr);
  if (!c) return;
  castle = engine::ObjectRef(c);
  castleAttackPosition = c->transform().position();
}

void Character::update() {
  const float dt = engine().time().deltaTime;
  readKeys();
  if (!castle) chooseCastle();
  if (lives != startLives) showHealth();
  if (gameObject().tag() == "Knight") engine::setShown(selectedObject_, selected);
  chooseTarget();
  moveAndAttack(dt);
  // Any remainder below one counts as dead, 0.4 lives too. As the check follows moveAndAttack(), a
  // unit already worn down still strikes in its last frame; the return then skips orders and
  // animation for the destroyed object.
  if (lives < 1.0f) {
    die();
    return;
  }
  if (engine::fx::ParticleSystem* dust = dustEffect_.get()) {
    const bool attacking = !animators_.empty() && animators_[0]->getBool(attackingId_);
    if (attacking && dust->isPlaying()) dust->stop();
    if (!attacking && !dust->isPlaying()) dust->play();
  }
  tapToMove();
  if (agent_) {
    const bool walking = glm::length(agent_->velocity()) > 0.1f;
    for (engine::Animator* a : animators_) a->setInt(stateId_, walking ? 1 : 0);
  }
}

void Character::showHealth() {
  engine::GameObject* h = health_.get();
  if (!h) return;
  h->setActive(true);
  if (engine::Camera* cam = engine::Camera::main(scene())) {
    const glm::vec3 me = transform().position();
    // The point opposite the camera, seen from the unit: with the unit at x 5 and the camera at x
    // 2 it is x 8. Looking there turns the bar's forward axis away from the camera.
    const glm::vec3 mirrored = 2.0f * me - cam->transform().position();
    h->transform().lookAt(mirrored);
  }
  if (engine::UiSlider* bar = healthbar_.get()) bar->value = lives;
  if (engine::GameObject* fill = healthFill_.get()) {
    glm::vec3 s = fill->transform().localScale();
    // The fill shrinks with the share of lives left, 25 of 100 giving 0.25; overkill stops at 0,
    // and zero starting lives do not divide.
    s.x = startLives > 0 ? std::max(lives, 0.0f) / startLives : 0.0f;
    fill->transform().setLocalScale(s);
  }
}

void Character::chooseTarget() {
  currentTarget = engine::ObjectRef(nearest(attackTag, currentTarget.get()));
}

void Character::setAttacking(bool on) {
  for (engine::Animator* a : animators_) a->setBool(attackingId_, on);
}

// Safe to call every frame, since a point close to the last accepted one is dropped while the
// agent still has a destination. requested_ starts far off the map, so the first request goes
// through, and it changes only on acceptance, so a refused point is tried again.
void Character::walkTo(const glm::vec3& point) {
  if (!agent_) return;
  if (glm::distance(point, requested_) < kReplanDistance && agent_->hasDestination()) return;
  if (agent_->setDestination(point)) requested_ = point;
}

bool Character::arrivedAt(const glm::vec3& point) const {
  if (!agent_ || !agent_->reached()) return false;
  // It walks to this point (not to an older one), and its stop is at the point's foot on the
  // mesh, not at the end of a partial path short of it.
  const float slack = agent_->stoppingDistance + agent_->radius + kReplanDistance;
  // With a stopping distance of 1 and a radius of 0.5, the unit may rest up to 1.75 from the
  // agent's destination.
  return glm::distance(point, requested_) < kReplanDistance &&
         glm::distance(transform().position(), agent_->destination) <= slack;
}

// Lets the agent walk again, except during a summoning, when the wizard has to stand still.
void Character::release() {
  if (agent_ && !wizardSpawns) agent_->isStopped = false;
}

// An order from the player comes first, then a foe nearer than minAttackDistance, then the castle.
// Each of the first two returns early, so a unit on its way to a tapped point does not fight.
void Character::moveAndAttack(float dt) {
  const glm::vec3 me = transform().position();
  const float stopping = agent_ ? agent_->stoppingDistance : 0.0f;
  if (goingToClickedPos) {
    if (glm::distance(me, targetPosition) < stopping + 1.0f) {
      goingToClickedPos = false;
      // Undoes the shorter stop that tapToMove() gives archers.
      if (agent_) agent_->stoppingDistance = defaultStoppingDistance;
      release();
    }
    return;
  }
  engine::GameObject* target = currentTarget.get();
  if (target && glm::distance(me, target->transform().position()) < minAttackDistance) {
    release();
    const glm::vec3 there = target->transform().position();
    walkTo(there);
    // Within the stopping distance, or halted by the agent just short of it (else both sides
    // could stand a hair beyond each other's reach for ever).
    if (glm::distance(me, there) <= stopping || arrivedAt(there)) {
      // Looks at the foe at the unit's own height, so that it turns without tilting on slopes. The
      // check below skips a foe on the same spot, which gives no direction.
      glm::vec3 look{there.x, me.y, there.z};
      if (glm::distance(look, me) > 1e-4f) transform().lookAt(look);
      setAttacking(true);
      // Damage is per second: 10 at a frame of 0.02 s takes 0.2 lives.
      if (Character* foe = target->getComponent<Character>()) foe->lives -= damage * dt;
      strikeEffect(*target, dt);
    } else if (!wizardSpawns) {
      setAttacking(false);
    }
    return;
  }
  release();
  walkTo(castleAttackPosition);
  Castle* c = castle ? castle->getComponent<Castle>() : nullptr;
  // At the castle's reach, or come to rest at its foot: the mesh around a building can end
  // farther out than a unit's reach.
  if (c && (glm::distance(me, castleAttackPosition) <= castleStoppingDistance + c->size ||
            arrivedAt(castleAttackPosition))) {
    // release() above has just freed the agent, so the halt is renewed in each frame spent at the
    // castle.
    if (agent_) agent_->isStopped = true;
    setAttacking(true);
    attackCastle(dt);
    strikeEffect(c->gameObject(), dt);
  } else {
    release();
    setAttacking(false);
  }
}

// Needs a live castle with a Castle component, which moveAndAttack() has checked. Stores lose 20
// lives a second whatever the unit's damage is, and pay out loot on the way.
void Character::attackCastle(float dt) {
  Castle* c = castle->getComponent<Castle>();
  switch (c->tipo) {
    case 0:
      c->lives -= damage * dt;
      break;
    case 1:
      c->lives -= 20.0f * dt;
      loot(kPoolGold_, kMoeda_, kGanhouMoeda_);
      break;
    case 2:
      c->lives -= 20.0f * dt;
      loot(kPoolElixir_, kElixir_, kGanhouElixir_);
      break;
    default:
      break;
  }
}

// Moves one piece per call from the pool to the stock and counts it as won: a pool of 3 becomes 2
// while both others rise by 1. An empty pool pays nothing.
void Character::loot(platform::PrefKey pool, platform::PrefKey stock, platform::PrefKey won) {
  // Read again at the moment of taking: other attackers of this frame took theirs already.
  const int left = prefs_->getInt(pool);
  if (left <= 0) return;
  prefs_->setInt(stock, prefs_->getInt(stock) + 1);
  prefs_->setInt(won, prefs_->getInt(won) + 1);
  prefs_->setInt(pool, left - 1);
}

void Character::strikeEffect(engine::GameObject& target, float dt) {
  if (hitEffect.empty()) return;
  strikeTimer_ -= dt;
  if (strikeTimer_ > 0.0f) return;
  // The timer runs only while the unit strikes and starts at 0, so the first blow shows at once
  // and later ones 0.6 to 0.9 s apart.
  strikeTimer_ = 0.6f + engine().cosmeticRandom().range(0.0f, 0.3f);
  scene().instantiate(hitEffect, target.transform().position() + glm::vec3(0, 1.2f, 0));
}

void Character::die() {
  if (!dieParticles.empty()) {
    scene().instantiate(dieParticles, transform().position() + glm::vec3(0, 2, 0),
                        transform().rotation(), scene().find("Manager"));
  }
  if (gameObject().tag() == "Enemy") ++state_->enemiesKilled;
  scene().destroy(gameObject());
  // Raised here, in summon() and when a castle breaks, so a reader of the count can tell that
  // units or buildings came or went.
  ++state_->changes;
}

// With an object named "Mobile" in the scene, an order is a left press in move mode; otherwise it
// is a right press. The ray's hit must be tagged "Battle ground", so a press on anything else
// gives no order.
void Character::tapToMove() {
  if (!selected) return;
  engine::Input& in = engine().input();
  const bool mobile = scene().find("Mobile") != nullptr;
  const bool pressed =
      mobile ? (state_->selectionModeMove && in.getMouseButtonDown(0)) : in.getMouseButtonDown(1);
  if (!pressed) return;
  engine::Camera* cam = engine::Camera::main(scene());
  auto* physics = engine().findService<engine::PhysicsWorld>();
  if (!cam || !physics) return;
  engine::RaycastHit hit;
  if (!physics->raycast(cam->screenPointToRay(in.mousePosition), hit)) return;
  if (!hit.gameObject || hit.gameObject->tag() != "Battle ground") return;
  // Set directly and not through release(), so an order also moves a wizard that is summoning.
  if (agent_) agent_->isStopped = false;
  walkTo(hit.point);
  state_->clickedPos = hit.point;
  targetPosition = hit.point;
  goingToClickedPos = true;
  if (agent_ && gameObject().getComponent<archer>()) agent_->stoppingDistance = 2.0f;
  // moveAndAttack() returns early during the walk and would leave the attack animation on.
  setAttacking(false);
  if (engine::GameObject* marker = state_->target.get()) {
    marker->transform().setPosition(hit.point);
    marker->setActive(true);
  }
}

// Each path starts exactly one follow-up routine, so a wizard has a single chain running. A wizard
// that attacks or has a foe in reach just asks again after newSkeletonsWaitTime.
void Character::summonCheck() {
  const bool attacking = !animators_.empty() && animators_[0]->getBool(attackingId_);
  engine::GameObject* t = currentTarget.get();
  const bool farTarget =
      !t || glm::distance(t->transform().position(), transform().position()) >= minAttackDistance;
  if (!attacking && farTarget) {
    wizardSpawns = true;
    if (agent_) agent_->isStopped = true;
    if (!animators_.empty()) animators_[0]->setBool(spawningId_, true);
    startRoutine(0.5, [this] {
      if (engine::fx::ParticleSystem* fx = spawnEffect.get()) fx->play();
      summon(skeletonAmount);
    });
    return;
  }
  startRoutine(newSkeletonsWaitTime, [this] { summonCheck(); });
}

// Places one skeleton per call and schedules itself with one fewer. At 0 it stops the effect,
// waits half a second, frees the wizard and starts the next wait.
void Character::summon(int left) {
  if (left <= 0) {
    if (engine::fx::ParticleSystem* fx = spawnEffect.get()) fx->stop();
    startRoutine(0.5, [this] {
      wizardSpawns = false;
      if (!animators_.empty()) animators_[0]->setBool(spawningId_, false);
      startRoutine(newSkeletonsWaitTime, [this] { summonCheck(); });
    });
    return;
  }
  engine::Random& rnd = engine().random();
  const float dx = rnd.range(1.0f, 2.0f);
  const float dz = rnd.range(-0.5f, 0.5f);
  scene().instantiate(skeleton, transform().position() + glm::vec3(dx, 0, dz));
  ++state_->changes;
  // A batch takes two seconds whatever its size: 4 skeletons come 0.5 s apart. An amount of 0 ends
  // in the branch above and never reaches this division.
  startRoutine(2.0 / skeletonAmount, [this, left] { summon(left - 1); });
}

}  // namespace battle
