// Registers the physics components so scene data can use them: "Collider" (also the
// object-level key "collider"), "Rigidbody" (key "rigidbody") and "CharacterMover".
#include <nlohmann/json.hpp>

#include "engine/data/registry.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

bool knownColliderType(const std::string& type) {
  return type == "box" || type == "sphere" || type == "capsule" || type == "plane" ||
         type == "mesh";
}

void readColliderType(Component& c, const nlohmann::json& j, LoadContext& ctx) {
  std::string type;
  readField(j, type, ctx);
  if (!knownColliderType(type)) {
    throw FieldError("unknown collider type '" + type + "' (box, sphere, capsule, plane or mesh)");
  }
  static_cast<Collider&>(c).type = type;
}

void writeColliderType(const Component& c, nlohmann::json& out) {
  writeField(static_cast<const Collider&>(c).type, out);
}

// A collider's type is checked when the scene loads, not when the body is built. In a
// "components" list "type" names the component, so there the collider's type is "shape":
// {"type": "Collider", "shape": "sphere", "radius": 2}.
void addTypeFields(ComponentType& t) {
  t.fields.push_back({"type", &readColliderType, &writeColliderType});
  t.fields.push_back({"shape", &readColliderType, &writeColliderType});
}

void reflectCollider(Reflect<Collider>& r) {
  r.field("center", &Collider::center)
      .field("size", &Collider::size)
      .field("radius", &Collider::radius)
      .field("height", &Collider::height)
      .field("isTrigger", &Collider::isTrigger)
      .objectKey("collider");
}

void reflectRigidbody(Reflect<Rigidbody>& r) {
  r.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .objectKey("rigidbody");
}

// The mover's capsule fields are its Collider's, seen as its own for the field binding.
template <class F>
F CharacterMover::*moverField(F Collider::*member) {
  return static_cast<F CharacterMover::*>(member);
}

void reflectMover(Reflect<CharacterMover>& r) {
  r.field("center", moverField(&Collider::center))
      .field("radius", moverField(&Collider::radius))
      .field("height", moverField(&Collider::height))
      .field("stepOffset", &CharacterMover::stepOffset)
      .field("slopeLimit", &CharacterMover::slopeLimit)
      .field("skinWidth", &CharacterMover::skinWidth);
}

struct PhysicsRegistrar {
  PhysicsRegistrar() {
    ComponentRegistry& registry = ComponentRegistry::global();
    addTypeFields(registry.add<Collider>("Collider", &reflectCollider));
    registry.add<Rigidbody>("Rigidbody", &reflectRigidbody);
    registry.add<CharacterMover>("CharacterMover", &reflectMover);
  }
};
const PhysicsRegistrar registrar;

}  // namespace

/// Referenced by attachPhysics so that linking the physics library keeps this file (and with
/// it the registration) even when it is not linked whole.
void linkPhysicsComponents() {}

}  // namespace engine
