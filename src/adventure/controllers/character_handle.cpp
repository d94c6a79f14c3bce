// Controllers reach a CharacterSystem and its CharacterStatus through the operations they use.
#include "adventure/controllers/character_handle.h"

#include "adventure/character/character_status.h"
#include "adventure/character/character_system.h"
#include "adventure/common/network_role.h"
#include "engine/data/registry.h"

namespace adventure {

namespace {

/// The controller's view of a CharacterSystem.
class CharacterSystemLink : public ControlledCharacter {
 public:
  // Keeps a plain reference, so the link must not be used once the system is gone;
  // CharacterHandle::get() checks comp_ before handing it out.
  explicit CharacterSystemLink(CharacterSystem& c) : c_(c) {}

  void Moving(glm::vec3 dir, float mult) override { c_.Moving(dir, mult); }
  void MoveToPosition(glm::vec3 p, float speedMult) override { c_.MoveToPosition(p, speedMult); }
  void Attack() override { c_.Attack(); }
  float PrimaryWeaponDistance() const override {
    const CharacterStatus* s = c_.characterStatus.get();
    // A character without a status still gets a reach of 2, so a controller comparing distances
    // with it can attack.
    return s ? s->PrimaryWeaponDistance : 2.0f;
  }
  std::vector<std::string>& TargetTag() override { return c_.TargetTag; }
  bool HasSkill() const override { return static_cast<bool>(c_.characterSkill); }
  void DeployWithAttacking() override {
    // The skill component is reached by its operation's name, as its kinds differ.
    engine::Component* skill = c_.characterSkill.get();
    if (!skill || !skill->type()) return;
    // A skill kind that lacks this operation is passed over silently.
    if (const engine::MethodInfo* m = skill->type()->method("DeployWithAttacking"))
      m->invoke(*skill, std::nullopt);
  }
  int StatusPoint() const override {
    const CharacterStatus* s = c_.characterStatus.get();
    return s ? s->StatusPoint : 0;
  }
  // With StatusPoint 3 and AGI 5, a call with true leaves 2 and 6; without a status nothing
  // changes.
  void SpendStatusPoint(bool onAgi) override {
    CharacterStatus* s = c_.characterStatus.get();
    if (!s) return;
    (onAgi ? s->AGI : s->STR) += 1;
    s->StatusPoint -= 1;
  }

 private:
  CharacterSystem& c_;
};

}  // namespace

bool CharacterHandle::bind(engine::GameObject* object) {
  // Cleared before any test, so a failed bind leaves the handle empty rather than on its former
  // character.
  comp_ = engine::ComponentRef<engine::Component>();
  driver_ = nullptr;
  link_.reset();
  if (!object) return false;
  if (auto* self = object->getComponent<ControlledCharacter>()) {
    driver_ = self;
    // ControlledCharacter is no Component, so a cross-cast finds the component whose lifetime
    // get() watches.
    comp_ = dynamic_cast<engine::Component*>(self);
  } else if (auto* cs = object->getComponent<CharacterSystem>()) {
    // Shared ownership lets copies of the handle keep the adapter that their raw driver_ points
    // to.
    link_ = std::make_shared<CharacterSystemLink>(*cs);
    driver_ = link_.get();
    comp_ = cs;
  }
  return driver_ != nullptr;
}

}  // namespace adventure
