// Builds the Bullet shape and body of a collider from what its components say now.
#include "engine/physics/bullet_body.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/character_mover.h"
#include "engine/physics/mesh_triangles.h"
#include "engine/physics/rigidbody.h"
#include "engine/shape.h"

namespace engine {
namespace {

// Bullet misbehaves on shapes of no extent; a flattened object keeps a sliver.
constexpr float kMinExtent = 1e-4f;

float positive(float v) {
  return std::max(std::abs(v), kMinExtent);
}

// Bullet's damping is the part of the velocity lost per second; drag here is the usual
// "v /= 1 + drag * dt" per 60 Hz step, turned into that.
float dampingFor(float drag) {
  if (drag <= 0.0f) return 0.0f;
  const float h = 1.0f / 60.0f;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + h * drag), 1.0f / h), 0.0f, 1.0f);
}

std::unique_ptr<btCollisionShape> makeShape(Body& b) {
  const BodyRecipe& r = b.recipe;
  const glm::vec3 s = glm::abs(r.scale);
  if (r.type == "sphere") {
    return std::make_unique<btSphereShape>(positive(r.radius * std::max({s.x, s.y, s.z})));
  }
  if (r.type == "capsule") {
    float radius = positive(r.radius * std::max(s.x, s.z));
    float straight = std::max(0.0f, r.height * s.y - 2.0f * radius);
    return std::make_unique<btCapsuleShape>(radius, straight);
  }
  if (r.plane) {
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  }
  if (r.mesh) {
    std::vector<glm::vec3> tris = shapeTriangles(r.meshName, r.meshSize, r.meshOffset);
    b.triangles = std::make_unique<btTriangleMesh>();
    // The collider centre is added to the body pose, so the triangles are relative to it.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      b.triangles->addTriangle(toBt((tris[i] - r.center) * r.scale),
                               toBt((tris[i + 1] - r.center) * r.scale),
                               toBt((tris[i + 2] - r.center) * r.scale), true);
    }
    return std::make_unique<btBvhTriangleMeshShape>(b.triangles.get(), true);
  }
  glm::vec3 half = r.size * s * 0.5f;
  return std::make_unique<btBoxShape>(
      btVector3(positive(half.x), positive(half.y), positive(half.z)));
}

}  // namespace

bool Body::usable() const {
  return alive() && collider->enabled() && life->object->activeInHierarchy();
}

btTransform Body::poseFor(const glm::vec3& position, const glm::quat& rotation) const {
  glm::vec3 centre = position + rotation * (recipe.center * recipe.scale);
  return btTransform(recipe.upright ? btQuaternion::getIdentity() : toBt(rotation), toBt(centre));
}

glm::vec3 Body::objectPositionFor(const btTransform& pose) const {
  glm::quat rotation = recipe.upright ? objectRotation : toGlm(pose.getRotation());
  return toGlm(pose.getOrigin()) - rotation * (recipe.center * recipe.scale);
}

BodyRecipe recipeFor(Collider& collider, Rigidbody* rigidbody, bool isMover) {
  BodyRecipe r;
  r.type = collider.type;
  r.center = collider.center;
  r.size = collider.size;
  r.radius = collider.radius;
  r.height = collider.height;
  r.isTrigger = collider.isTrigger;
  r.scale = collider.transform().lossyScale();
  r.plane = !isMover && r.type == "plane";
  r.mesh = !isMover && r.type == "mesh";
  if (isMover) {
    // A character is moved by its sweeps; the world sees it as a kinematic capsule.
    r.type = "capsule";
    r.motion = Motion::Kinematic;
    r.upright = true;
  } else if (rigidbody && rigidbody->enabled()) {
    // Planes and triangle meshes cannot fall or tumble: they move only as their Transform does.
    bool canBeDynamic = !r.plane && !r.mesh;
    r.motion = rigidbody->isKinematic || !canBeDynamic ? Motion::Kinematic : Motion::Dynamic;
    r.mass = std::max(rigidbody->mass, 1e-4f);
    r.useGravity = rigidbody->useGravity;
    r.freezeRotation = rigidbody->freezeRotation;
    r.drag = rigidbody->drag;
    r.angularDrag = rigidbody->angularDrag;
  }
  if (r.mesh) {
    if (const Shape* shape = collider.gameObject().getComponent<Shape>()) {
      r.meshName = shape->mesh;
      r.meshSize = shape->size;
      r.meshOffset = shape->offset;
    } else {
      // No drawn shape: the collider's own box stands in.
      r.meshName = "box";
      r.meshSize = collider.size;
      r.meshOffset = collider.center;
    }
  }
  return r;
}

bool recipeHolds(const BodyRecipe& r, Collider& c, Rigidbody* rb, bool isMover) {
  // The same decisions as recipeFor, in the order cheapest first; it runs for every collider
  // before every query and step.
  if (r.center != c.center || r.radius != c.radius || r.height != c.height ||
      r.isTrigger != c.isTrigger || r.upright != isMover) {
    return false;
  }
  if (!isMover && (r.size != c.size || r.type != c.type)) return false;
  if (r.scale != c.transform().lossyScale()) return false;
  if (!isMover) {
    if (rb && rb->enabled()) {
      bool canBeDynamic = !r.plane && !r.mesh;
      Motion m = rb->isKinematic || !canBeDynamic ? Motion::Kinematic : Motion::Dynamic;
      if (r.motion != m || r.mass != std::max(rb->mass, 1e-4f) || r.useGravity != rb->useGravity ||
          r.freezeRotation != rb->freezeRotation || r.drag != rb->drag ||
          r.angularDrag != rb->angularDrag) {
        return false;
      }
    } else if (r.motion != Motion::Static) {
      return false;
    }
  }
  if (r.mesh) {
    const Shape* shape = c.gameObject().getComponent<Shape>();
    if (shape ? (r.meshName != shape->mesh || r.meshSize != shape->size ||
                 r.meshOffset != shape->offset)
              : (r.meshName != "box" || r.meshSize != c.size || r.meshOffset != c.center)) {
      return false;
    }
  }
  return true;
}

void buildBody(Body& b) {
  b.shape = makeShape(b);
  const BodyRecipe& r = b.recipe;
  Transform& t = b.collider->transform();
  b.objectPosition = t.position();
  b.objectRotation = t.rotation();

  btScalar mass = r.motion == Motion::Dynamic ? r.mass : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) b.shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
  info.m_startWorldTransform = b.poseFor(b.objectPosition, b.objectRotation);
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  b.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *b.body;
  body.setUserPointer(&b);
  // Sleeping bodies would miss a floor moved away under them and stop reporting triggers.
  body.setActivationState(DISABLE_DEACTIVATION);

  int flags = body.getCollisionFlags();
  if (r.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (r.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (r.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  body.setCollisionFlags(flags);

  if (r.motion == Motion::Dynamic) {
    body.setDamping(dampingFor(r.drag), dampingFor(r.angularDrag));
    if (r.freezeRotation) body.setAngularFactor(0.0f);
    if (!r.useGravity) {
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body.setGravity(btVector3(0, 0, 0));
    }
    if (b.rigidbody) {
      body.setLinearVelocity(toBt(b.rigidbody->velocity));
      body.setAngularVelocity(toBt(b.rigidbody->angularVelocity));
      b.velocity = b.rigidbody->velocity;
      b.angularVelocity = b.rigidbody->angularVelocity;
    }
    // Fast small bodies would tunnel through thin floors in one step.
    btVector3 lo, hi;
    b.shape->getAabb(btTransform::getIdentity(), lo, hi);
    float extent = (hi - lo).length() * 0.5f;
    body.setCcdMotionThreshold(extent * 0.5f);
    body.setCcdSweptSphereRadius(extent * 0.4f);
  }
}

}  // namespace engine
