// Small components of unit templates: a timed self-destroy for effects, the weapon collider
// switch, and the trigger operations of the player's monster model.
#pragma once

#include "engine/component.h"
#include "engine/data/registry.h"
#include "engine/object_ref.h"
#include "platform/prefs/prefs_store.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace battle {

/// Destroys its object `lifetime` seconds after start.
class DeleteParticles : public engine::Component {
 public:
  float lifetime = 1.0f;  ///< seconds

  void start() override;

  static void reflect(engine::Reflect<DeleteParticles>& r) {
    r.field("lifetime", &DeleteParticles::lifetime);
  }
};

/// Keeps the weapon collider enabled unless "ataque" is 1.
class desativar_arma : public engine::Component {
 public:
  engine::Ref<engine::Collider> basearma;  ///< the weapon's collider

  void awake() override;
  void update() override;

  static void reflect(engine::Reflect<desativar_arma>& r) {
    r.field("basearma", &desativar_arma::basearma);
  }

 private:
  platform::PrefsStore* prefs_ = nullptr;
  platform::PrefKey ataque_;
};

/// The model's triggers "Scream", "Basic Attack", "Get Hit", "Walk", "Die" and "Run" as
/// operations for controls and animation events.
class playerControlQuillmoor : public engine::Component {
 public:
  void awake() override;
  void Scream();
  void BasicAttack();
  void GetHit();
  void Walk();
  void Die();
  void Run();

  static void reflect(engine::Reflect<playerControlQuillmoor>& r) {
    r.method("Scream", &playerControlQuillmoor::Scream)
        .method("BasicAttack", &playerControlQuillmoor::BasicAttack)
        .method("GetHit", &playerControlQuillmoor::GetHit)
        .method("Walk", &playerControlQuillmoor::Walk)
        .method("Die", &playerControlQuillmoor::Die)
        .method("Run", &playerControlQuillmoor::Run);
  }

 private:
  void fire(int id);
  engine::Animator* animator_ = nullptr;
  int scream_ = 0, basicAttack_ = 0, getHit_ = 0, walk_ = 0, die_ = 0, run_ = 0;
};

}  // namespace battle
