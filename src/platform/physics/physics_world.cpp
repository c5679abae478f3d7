/*
 * Runs the game's collision simulation and spatial queries on top of Bullet. Each registered
 * collider or body gets an entry with an id, and a collider becomes either a static object of its
 * own or a child of a body's compound shape. Changed transforms queue their entries, and a sync
 * carries the new poses into Bullet. A step syncs, simulates, writes dynamic poses back, compares
 * the contacts with the pairs of the step before and calls the hooks. Queries pass Bullet's hits
 * through a filter and return them in a repeatable order.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/physics_dispatch.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/triangle_ray_index.h"

namespace zeno {
namespace {

// Stored as an object's user index, so that AsCollider and AsBody know what the user pointer
// points to. Bullet's default index is -1, so an untagged object, such as the probe in Overlap, is
// neither.
constexpr int COLLIDER_TAG = 1;
constexpr int BODY_TAG = 2;
// Convex hulls grow by their margin; a thin one keeps rays close to the real surface.
constexpr btScalar HULL_MARGIN = 0.005f;
// Full syncs (frames and steps) a collider must stand still before queries stop checking it.
constexpr int HOT_SYNCS = 50;

btVector3 ToBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
// Bullet's constructor takes x, y, z, w while glm's takes w first, so both conversions move the
// components by name.
btQuaternion ToBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A matrix split into a proper rotation and a signed scale (a mirror shows as a negative x scale).
struct Frame {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};
};

// Column lengths give the scale, and a negative determinant puts a minus sign on x. A matrix
// scaled by (2, -3, 4) comes out as scale (-2, 3, 4) with a half turn about z: the columns divided
// by that scale are (-1, 0, 0), (0, -1, 0) and (0, 0, 1), and the product is the same matrix.
Frame Decompose(const glm::mat4& m) {
  Frame f;
  f.position = glm::vec3(m[3]);
  glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
  f.scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) f.scale.x = -f.scale.x;
  const glm::vec3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::mat3 r;
  // An axis scaled to zero has no direction left, so a unit axis stands in; dividing by zero would
  // spread NaN into the rotation.
  for (int i = 0; i < 3; ++i)
    r[i] = f.scale[i] != 0 ? axes[i] / f.scale[i] : units[i];
  f.rotation = glm::normalize(glm::quat_cast(r));
  return f;
}

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1), t.localScale());
}

btTransform MakeTransform(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// Kinematic bodies report where their object wants them; Bullet derives their velocity from it.
struct TargetMotionState : btMotionState {
  // PlaceBody writes this pose and Bullet reads it for kinematic bodies. The setter below stays
  // empty because simulated poses are fetched by WriteBack, which also has to undo the centre of
  // mass offset.
  btTransform target = btTransform::getIdentity();
  void getWorldTransform(btTransform& worldTrans) const override { worldTrans = target; }
  void setWorldTransform(const btTransform& /*worldTrans*/) override {}
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;
// Ordering by id gives a pair one key whichever side Bullet names first: (7, 3) and (3, 7) both
// become {3, 7}. Ids start at 1, so {0, 0} is never a real key, and FreshEvent relies on that.
PairKey MakeKey(std::uint64_t a, std::uint64_t b) {
  return a < b ? PairKey{a, b} : PairKey{b, a};
}

// Sets of pairs are sorted vectors: a handful of pairs, looked through every step.
bool Contains(const std::vector<PairKey>& keys, const PairKey& key) {
  return std::binary_search(keys.begin(), keys.end(), key);
}
// Keeps the vector sorted and free of duplicates, as the binary search in Contains needs.
void Insert(std::vector<PairKey>& keys, const PairKey& key) {
  auto at = std::lower_bound(keys.begin(), keys.end(), key);
  if (at == keys.end() || *at != key) keys.insert(at, key);
}

}  // namespace

// Holds the Bullet side of the world. The lists colliders and bodies own the entries, while the
// maps, queues, hot list, compound children and Bullet's user pointers only borrow them, so an
// entry has to leave all of those before it is erased. A pose exists both in the scene and in
// Bullet; an entry's version tells whether the scene's one changed since it was last copied.
struct PhysicsWorld::Impl {
  struct BodyEntry;

  // One unscaled triangle tree per collision mesh, shared by every collider that uses the mesh
  // (each through its own scaled view): a level's pieces reuse a handful of meshes, and building
  // the tree again for every piece of every level was a tenth of a headless race. Declared first
  // so it outlives every collider entry that views it.
  struct SharedTriangleMesh {
    std::shared_ptr<const CollisionMesh> mesh;  // kept alive while its tree is cached
    // Bullet reads these two arrays in place for as long as the tree lives, so they must not grow
    // or move once SharedTree has filled them.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    // Made when a ray first asks, so a mesh no ray meets costs nothing more to build.
    const TriangleRayIndex& Rays() {
      if (!rays) rays = std::make_unique<TriangleRayIndex>(*tree);
      return *rays;
    }
    std::unique_ptr<TriangleRayIndex> rays;
  };
  // Keyed by the mesh's address. The entry keeps the mesh alive, so that address cannot pass to
  // another mesh while it is a key. The vertices are copied on first use, so a later edit of the
  // source would not reach the tree.
  std::unordered_map<const CollisionMesh*, std::unique_ptr<SharedTriangleMesh>> triangleMeshes;

  // Colliders and bodies watch their transforms and queue themselves when something changed, so a
  // sync visits only what moved (or changed layer) instead of comparing every collider's version.
  struct ColliderEntry final : TransformWatcher {
    ColliderEntry(Impl& owner, Collider& c) : impl(owner), collider(&c) {}
    void TransformChanged() override {
      // The flag keeps an entry in the queue at most once, however often its transform changes
      // between syncs. Whoever takes it out must clear the flag, or later moves would go
      // unnoticed.
      if (queued) return;
      queued = true;
      impl.changed.push_back(this);
    }
    Impl& impl;
    bool queued = false;
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    BodyEntry* body = nullptr;      // set when part of a body's compound
    RigidBody* attached = nullptr;  // the simulated body it belongs to, compound or not
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    SharedTriangleMesh* triangles = nullptr;    // a triangle mesh's tree, with its short cut for rays
    // The transform version last carried into Bullet.
    unsigned version = 0;
    // The scale built into the shape. Bullet's pose has no scale, so SyncStandalone rebuilds the
    // collider when the object's scale no longer equals this.
    glm::vec3 shapeScale{0};
    glm::mat4 relative{0};  // compound children: placement in the body's frame
    int layer = 0;
    int rawLayer = 0;  // as the object had it, so an invalid layer is reported once
    bool trigger = false;
    bool shapeless = false;  // a broken mesh: tracked, never collides
    // Equals stepIndex when the collider was placed or moved since the last step ended; Resting
    // then lets the coming step test its pairs afresh.
    std::uint64_t movedStep = 0;
    // Equals syncIndex when the current full sync moved the collider, so SyncAll does not count it
    // as still.
    std::uint64_t movedSync = 0;
    bool hot = false;  // moved lately: queries keep it up to date
    int stillSyncs = 0;
    LayerMask layerBit() const { return PhysicsLayers::Bit(layer); }
  };

  struct BodyEntry final : TransformWatcher {
    BodyEntry(Impl& owner, RigidBody& b) : impl(owner), body(&b) {}
    void TransformChanged() override { impl.QueueBody(*this); }
    Impl& impl;
    bool queued = false;
    RigidBody* body = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<TargetMotionState> motion;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderEntry*> children;  // compound order, by id
    unsigned version = 0;
    // Bullet puts a body's origin at its centre of mass, so this is the offset between the two
    // poses: PlaceBody adds it and WriteBack subtracts it.
    glm::vec3 com{0};  // centre of mass in the body's unscaled frame
    // Velocities saved just before the step. The solver changes them on impact, while a collision
    // has to report the speed at which the two sides met.
    glm::vec3 preVelocity{0};
    glm::vec3 preAngular{0};
    // The layer bits of all children together, so a pair can be turned down without looking at
    // each child.
    LayerMask layers = 0;
    bool kinematic = false;
    // The centre of mass settings used in the last build; Refresh compares them with the body's
    // and rebuilds only when they differ.
    bool customCom = false;
    glm::vec3 customComValue{0};
  };

  struct Dispatcher : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, Impl& owner) : btCollisionDispatcher(config), impl(owner) {}
    // Skipping the narrow test for two resting sides leaves their earlier contact points in place,
    // so ProcessContacts still finds the pair and sends no false exit.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      if (impl.Resting(a) && impl.Resting(b)) return false;
      return impl.PairWanted(a, b);
    }
    Impl& impl;
  };

  struct Filter : btOverlapFilterCallback {
    explicit Filter(Impl& owner) : impl(owner) {}
    // Takes the place of Bullet's own group and mask test, which is why objects join the world
    // without groups. The answer is used when an overlap begins, so a change of layers needs
    // refreshBroadphaseProxy to have the question asked again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      return impl.PairWanted(static_cast<const btCollisionObject*>(p0->m_clientObject),
                             static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    Impl& impl;
  };

  struct ObjectInfo {
    LayerMask layers = 0;
    bool trigger = false;
    bool hasBody = false;
    bool dynamic = false;
  };

  explicit Impl(PhysicsWorld& owner)
      : self(owner),
        dispatcher(&config, *this),
        filter(*this),
        world(&dispatcher, &broadphase, &solver, &config) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // With this off Bullet updates the bounds of active objects only, so code that moves a
    // sleeping object must call updateSingleAabb itself, or rays and pairs would go by the old
    // box.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(owner.gravity_));
  }

  ~Impl() {
    // The entries are declared after the world and so are freed before it. Taking them out first
    // keeps the world from holding pointers to freed objects.
    for (auto& b : bodies)
      if (b->rb->isInWorld()) world.removeRigidBody(b->rb.get());
    for (auto& c : colliders)
      if (c->object) world.removeCollisionObject(c->object.get());
  }

  // --- lookups
  ColliderEntry* Find(const Collider& c) {
    // An unregistered collider has id 0, which is never handed out, so the lookup gives null.
    auto it = colliderById.find(c.physicsId_);
    return it == colliderById.end() ? nullptr : it->second;
  }
  BodyEntry* Find(const RigidBody& b) {
    auto it = bodyById.find(b.physicsId_);
    return it == bodyById.end() ? nullptr : it->second;
  }
  static ColliderEntry* AsCollider(const btCollisionObject* o) {
    return o->getUserIndex() == COLLIDER_TAG ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
  }
  static BodyEntry* AsBody(const btCollisionObject* o) {
    return o->getUserIndex() == BODY_TAG ? static_cast<BodyEntry*>(o->getUserPointer()) : nullptr;
  }
  // The collider a contact or hit on `o` belongs to; `child` is the compound child index.
  static ColliderEntry* Resolve(const btCollisionObject* o, int child) {
    // A standalone object is its own answer. For a compound the child index picks the entry;
    // without a usable index the answer is certain only when there is a single child, and with
    // several the contact or hit is dropped.
    if (ColliderEntry* c = AsCollider(o)) return c;
    BodyEntry* b = AsBody(o);
    if (!b || b->children.empty()) return nullptr;
    if (child >= 0 && child < static_cast<int>(b->children.size()))
      return b->children[static_cast<size_t>(child)];
    return b->children.size() == 1 ? b->children.front() : nullptr;
  }

  // A trigger or triangle mesh below a body counts as having a body but not as dynamic, because it
  // follows its object instead of being pushed. An untagged object gets no layers and so pairs
  // with nothing.
  ObjectInfo Info(const btCollisionObject* o) const {
    ObjectInfo info;
    if (ColliderEntry* c = AsCollider(o)) {
      info.layers = c->layerBit();
      info.trigger = c->trigger;
      info.hasBody = c->attached != nullptr;
    } else if (BodyEntry* b = AsBody(o)) {
      info.layers = b->layers;
      info.hasBody = true;
      info.dynamic = !b->kinematic;
    }
    return info;
  }

  // Three rules in order: the layers must collide, a pair with a trigger needs a body on some
  // side, and a solid pair needs a dynamic side. A kinematic lift against a static wall has no
  // dynamic side and is dropped, while the same lift against a static trigger has a body and is
  // kept.
  bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
    ObjectInfo ia = Info(a);
    ObjectInfo ib = Info(b);
    if (!self.layers_.MasksCollide(ia.layers, ib.layers)) return false;
    if (ia.trigger || ib.trigger) return ia.hasBody || ib.hasBody;
    return ia.dynamic || ib.dynamic;
  }

  // Both sides resting means nothing can have changed: Bullet then keeps the pair's old contacts.
  bool Resting(const btCollisionObject* o) const {
    if (const ColliderEntry* c = AsCollider(o)) return c->movedStep != stepIndex;
    // ApplyBodySettings disables deactivation for kinematic bodies, so they do not count as
    // resting.
    return !o->isActive();
  }

  // --- building
  static RigidBody* NearestSimulatedBody(const Collider& collider, const PhysicsWorld* world) {
    // Unlike attachedBody(), this passes over an enabled body that this world has not registered,
    // because it has no entry to join. Registering that body later rebuilds the colliders below
    // it, which then find it.
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
      for (RigidBody* body : o->GetComponents<RigidBody>())
        if (body->enabled() && body->world_ == world) return body;
    return nullptr;
  }

  // Shape of `desc` scaled by `scale` (signed for meshes, whose vertices take it as it is).
  bool BuildShape(ColliderEntry& e, const glm::vec3& scale) {
    // False means there is nothing to collide with, and the caller must leave out the object or
    // compound child. The entry's shape is overwritten, so an old one still in use by Bullet has
    // to be held elsewhere, as RebuildBody does with oldShapes.
    Collider::ShapeDesc desc = e.collider->shape();
    glm::vec3 s = glm::abs(scale);
    e.shapeScale = scale;
    e.shapeless = false;
    e.triangles = nullptr;
    switch (desc.type) {
      case Collider::ShapeType::Box:
        // Bullet wants half extents: size (2, 4, 6) under scale (1, 1, -0.5) gives (1, 2, 1.5).
        e.shape = std::make_unique<btBoxShape>(ToBt(desc.size * s * 0.5f));
        return true;
      case Collider::ShapeType::Sphere:
        // A sphere cannot be stretched, so the largest axis wins: radius 0.5 under scale (1, 2, 3)
        // becomes 1.5.
        e.shape = std::make_unique<btSphereShape>(desc.radius * std::max({s.x, s.y, s.z}));
        return true;
      case Collider::ShapeType::Capsule:
        e.shape = BuildCapsule(desc, s);
        return true;
      case Collider::ShapeType::ConvexMesh:
        return BuildHull(e, desc, scale);
      case Collider::ShapeType::TriangleMesh:
        return BuildTriangles(e, desc, scale);
    }
    return false;
  }

  // The radius grows with the larger of the two cross axes, the length with the capsule's own.
  // Radius 0.5 and height 2 along y under scale (2, 1, 1) give radius 1, height max(2, 2) = 2 and
  // a cylinder of 0, that is a sphere. Bullet's capsule height leaves out the caps, and without
  // the max it could turn negative.
  static std::unique_ptr<btCollisionShape> BuildCapsule(const Collider::ShapeDesc& desc, const glm::vec3& s) {
    int axis = std::clamp(desc.direction, 0, 2);
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float radius = desc.radius * across;
    float height = std::max(desc.height * s[axis], 2 * radius);
    float cylinder = height - 2 * radius;
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
  }

  // True means rejected: the problem is logged, the shape cleared and the entry marked shapeless.
  // A hull is made from points alone, so only a triangle mesh is turned down for having no
  // triangles.
  bool RejectMesh(ColliderEntry& e, const Collider::ShapeDesc& desc) {
    std::string problem = !desc.mesh ? "no mesh" : desc.mesh->Validate();
    if (problem.empty() && desc.mesh->vertices.empty()) problem = "no vertices";
    if (problem.empty() && desc.type == Collider::ShapeType::TriangleMesh && desc.mesh->indices.empty())
      problem = "no triangles";
    if (problem.empty()) return false;
    log::Error("Mesh collider on \"{}\" is unusable ({}); it collides with nothing",
               e.collider->gameObject().name(), problem);
    e.shape.reset();
    e.shapeless = true;
    return true;
  }

  bool BuildHull(ColliderEntry& e, const Collider::ShapeDesc& desc, const glm::vec3& scale) {
    if (RejectMesh(e, desc)) return false;
    // The signed scale is multiplied into each vertex, so a negative axis mirrors the hull.
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& v : desc.mesh->vertices)
      hull->addPoint(ToBt(v * scale), false);
    // The points were added without updating the bounds, which is done once here instead of for
    // each vertex.
    hull->recalcLocalAabb();
    hull->setMargin(HULL_MARGIN);
    e.shape = std::move(hull);
    return true;
  }

  bool BuildTriangles(ColliderEntry& e, const Collider::ShapeDesc& desc, const glm::vec3& scale) {
    if (RejectMesh(e, desc)) return false;
    SharedTriangleMesh& shared = SharedTree(desc.mesh);
    // The scaled shape keeps a plain pointer to the shared tree, and colliders with different
    // scales can use one tree at the same time.
    e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(shared.tree.get(), ToBt(scale));
    e.triangles = &shared;
    return true;
  }

  SharedTriangleMesh& SharedTree(const std::shared_ptr<const CollisionMesh>& source) {
    // A reference to the map's slot: a new mesh gets an empty one, which the code below fills in
    // place.
    std::unique_ptr<SharedTriangleMesh>& cached = triangleMeshes[source.get()];
    if (cached) return *cached;
    cached = std::make_unique<SharedTriangleMesh>();
    SharedTriangleMesh& shared = *cached;
    const CollisionMesh& mesh = *source;
    shared.mesh = source;
    shared.vertices.reserve(mesh.vertices.size() * 3);
    for (const glm::vec3& v : mesh.vertices)
      shared.vertices.insert(shared.vertices.end(), {v.x, v.y, v.z});
    shared.indices.assign(mesh.indices.begin(), mesh.indices.end());
    // Describes the copied arrays to Bullet by address and stride. The type tags must match the
    // arrays; PHY_FLOAT fits btScalar only while Bullet is built with single precision.
    btIndexedMesh part;
    part.m_numTriangles = mesh.triangleCount();
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(shared.indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(shared.vertices.data());
    part.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    shared.array = std::make_unique<btTriangleIndexVertexArray>();
    shared.array->addIndexedMesh(part, PHY_INTEGER);
    // The constructor builds the tree from the array at once, so the mesh part has to be added
    // before this.
    shared.tree = std::make_unique<btBvhTriangleMeshShape>(shared.array.get(), true);
    return shared;
  }

  // Needs an entry without shape, object or body, as Register or TearDown leaves it. Solid
  // primitives and hulls under a simulated body join its compound; triggers, triangle meshes and
  // colliders without a body get a static object of their own.
  void Build(ColliderEntry& e) {
    Collider& c = *e.collider;
    e.layer = ValidLayer(e);
    e.trigger = c.isTrigger();
    e.attached = NearestSimulatedBody(c, &self);
    bool compound = e.attached && !e.trigger && c.shape().type != Collider::ShapeType::TriangleMesh;
    if (compound) {
      BodyEntry* b = Find(*e.attached);
      // Inserting by id ties the compound's order to registration and not to the order of
      // rebuilds, so the child that supplies the friction stays the same.
      auto at = std::lower_bound(b->children.begin(), b->children.end(), e.id,
                                 [](ColliderEntry* x, std::uint64_t id) { return x->id < id; });
      b->children.insert(at, &e);
      e.body = b;
      RebuildBody(*b);
      return;
    }
    BuildStandalone(e);
  }

  void BuildStandalone(ColliderEntry& e) {
    Collider& c = *e.collider;
    const Transform& t = c.transform();
    e.version = t.version();
    Frame f = Decompose(t.localToWorldMatrix());
    // A broken mesh ends here without a Bullet object. The entry stays registered, so a Refresh
    // after a new mesh is set can try again.
    if (!BuildShape(e, f.scale)) return;
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserIndex(COLLIDER_TAG);
    e.object->setUserPointer(&e);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts with a trigger are still found, which ProcessContacts needs, but the solver applies
    // no push.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setFriction(c.friction());
    e.object->setRestitution(c.bounciness());
    e.object->setWorldTransform(MakeTransform(t.TransformPoint(c.center()), f.rotation));
    world.addCollisionObject(e.object.get());
    structureStep = stepIndex;
    // While asleep, the object is left out of Bullet's bounds update in each step; SyncStandalone
    // updates the bounds when it moves.
    e.object->setActivationState(ISLAND_SLEEPING);
    e.movedStep = stepIndex;
    MakeHot(e);
  }

  // Queries check only hot colliders (new or lately moved ones) and bodies; the full sync at every
  // frame start and physics step checks all, so scenery that never moves costs a query nothing.
  void MakeHot(ColliderEntry& e) {
    // The count restarts even when the collider is already hot, while the list may hold it only
    // once.
    e.stillSyncs = 0;
    if (e.hot) return;
    e.hot = true;
    hot.insert(std::lower_bound(hot.begin(), hot.end(), e.id,
                                [](ColliderEntry* x, std::uint64_t id) { return x->id < id; }),
               &e);
  }

  void MakeCold(ColliderEntry& e) {
    if (!e.hot) return;
    e.hot = false;
    hot.erase(std::remove(hot.begin(), hot.end(), &e), hot.end());
  }

  // Removes the Bullet side of a collider; the entry and its pairs stay.
  void TearDown(ColliderEntry& e, bool rebuildBody = true) {
    // The entry leaves the compound before its shape is freed below. The flag rebuildBody is false
    // when the body itself is leaving, as rebuilding it for each lost child would be wasted work.
    if (e.body) {
      BodyEntry* b = e.body;
      b->children.erase(std::remove(b->children.begin(), b->children.end(), &e), b->children.end());
      e.body = nullptr;
      if (rebuildBody) RebuildBody(*b);
    }
    if (e.object) {
      // The world holds plain pointers, so it has to let go before the object and its shape are
      // freed.
      world.removeCollisionObject(e.object.get());
      structureStep = stepIndex;
      e.object.reset();
    }
    e.shape.reset();
    e.triangles = nullptr;
    MakeCold(e);
  }

  // The id and the recorded pairs survive, so a collider that still touches the same things at the
  // next step causes neither an exit nor a second enter.
  void Rebuild(ColliderEntry& e) {
    TearDown(e);
    Build(e);
  }

  int ValidLayer(ColliderEntry& e) {
    const Collider& c = *e.collider;
    int layer = c.gameObject().layer();
    // Kept as given even when out of range: for layer 40 the entry uses 0 but remembers 40, and
    // the sync sees no change until the object's layer differs from 40.
    e.rawLayer = layer;
    if (PhysicsLayers::IsValid(layer)) return layer;
    log::Error("Object \"{}\" has layer {} outside 0..31; its collider uses layer 0", c.gameObject().name(),
               layer);
    return 0;
  }

  // Where the collider sits in its body's unscaled frame.
  static glm::mat4 RelativeMatrix(const Collider& c, const RigidBody& body) {
    // Multiplies the local matrices from the collider up to, but not including, the body, then
    // applies the body's world scale, since Bullet's body pose carries only position and rotation.
    // A child at local x = 3 under a body scaled by 2 lands at x = 6. A collider on the body's own
    // object gets the scale alone.
    glm::mat4 m(1);
    const GameObject* bodyObject = &body.gameObject();
    for (const GameObject* o = &c.gameObject(); o && o != bodyObject; o = o->parent())
      m = LocalMatrix(o->transform()) * m;
    return glm::scale(glm::mat4(1), body.transform().lossyScale()) * m;
  }

  // Builds a fresh compound from all children. The order matters: shapes are added in the body's
  // frame, the centre of mass is read from them, the children are shifted around it, and only then
  // are inertia and pose set, as both depend on that centre.
  void RebuildBody(BodyEntry& b) {
    // The old compound and shapes are held until the function returns, because the Bullet body
    // uses them until setCollisionShape is called.
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    std::vector<std::unique_ptr<btCollisionShape>> oldShapes;
    b.compound = std::make_unique<btCompoundShape>();
    b.layers = 0;
    std::vector<ColliderEntry*> kept;
    for (ColliderEntry* e : b.children) {
      e->relative = RelativeMatrix(*e->collider, *b.body);
      e->version = e->collider->transform().version();
      e->layer = ValidLayer(*e);
      Frame f = Decompose(e->relative);
      oldShapes.push_back(std::move(e->shape));
      // An unusable child is left out of the list as well; otherwise the indices after it would
      // name the wrong collider.
      if (!BuildShape(*e, f.scale)) continue;
      glm::vec3 origin = glm::vec3(e->relative * glm::vec4(e->collider->center(), 1));
      b.compound->addChildShape(MakeTransform(origin, f.rotation), e->shape.get());
      b.layers |= e->layerBit();
      kept.push_back(e);
    }
    b.children = kept;  // compound index i is children[i]
    b.com = CenterOfMass(b);
    // Makes the centre of mass the origin: with com (0, 1, 0) a child at (0, 1.5, 0) goes to (0,
    // 0.5, 0). The bounds are recalculated once after the loop.
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
      btTransform t = b.compound->getChildTransform(i);
      t.setOrigin(t.getOrigin() - ToBt(b.com));
      b.compound->updateChildTransform(i, t, false);
    }
    b.compound->recalculateLocalAabb();
    b.rb->setCollisionShape(b.compound.get());
    SetContinuousCollision(b);
    // Bullet is given one friction and one bounciness for the whole body, and the usable child
    // with the lowest id decides them.
    if (!b.children.empty()) {
      b.rb->setFriction(b.children.front()->collider->friction());
      b.rb->setRestitution(b.children.front()->collider->bounciness());
    }
    ApplyMass(b);
    // The centre may have shifted, which moves Bullet's pose although the object stood still; a
    // teleport keeps that from being read as motion. The new broadphase proxy then has the pair
    // filter look at the new layers. During registration there is no proxy yet.
    PlaceBody(b, true);
    if (b.rb->getBroadphaseHandle()) world.refreshBroadphaseProxy(b.rb.get());
    structureStep = stepIndex;
  }

  // Fast ragdolls and props would pass through the thin pipe walls in one step: sweep them instead.
  void SetContinuousCollision(BodyEntry& b) {
    if (b.compound->getNumChildShapes() == 0) {
      // A threshold of 0 turns sweeping off in Bullet.
      b.rb->setCcdMotionThreshold(0);
      return;
    }
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    // Half the thinnest side. With bounds of 1 by 2 by 4, a body that moves more than 0.5 in a
    // step is swept with a sphere of radius 0.45, which still fits inside those bounds.
    btScalar radius = 0.5f * std::min({size.x(), size.y(), size.z()});
    b.rb->setCcdMotionThreshold(radius);
    b.rb->setCcdSweptSphereRadius(radius * 0.9f);
  }

  // A centre set by the game is in the object's units and takes the scale; otherwise the middle of
  // the bounds is used. It must run before the children are shifted: bounds from y = 0 to y = 2
  // give 1 now, but would give 0 afterwards.
  glm::vec3 CenterOfMass(BodyEntry& b) {
    b.customCom = b.body->customCenterOfMass_;
    b.customComValue = b.body->centerOfMass_;
    if (b.body->customCenterOfMass_) return b.body->transform().lossyScale() * b.body->centerOfMass_;
    if (b.compound->getNumChildShapes() == 0) return glm::vec3(0);
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    return ToGlm((lo + hi) * 0.5f);
  }

  void ApplyMass(BodyEntry& b) {
    // Bullet treats mass 0 as immovable, which is what the solver must see in a kinematic body. A
    // dynamic body without child shapes keeps zero inertia, and Bullet then lets no torque turn
    // it.
    if (b.kinematic) {
      b.rb->setMassProps(0, btVector3(0, 0, 0));
    } else {
      btVector3 inertia(0, 0, 0);
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(b.body->mass_, inertia);
      b.rb->setMassProps(b.body->mass_, inertia);
    }
    b.rb->updateInertiaTensor();
  }

  // Moves the body to its object's transform; `teleport` also resets Bullet's previous pose.
  void PlaceBody(BodyEntry& b, bool teleport) {
    const Transform& t = b.body->transform();
    glm::quat rotation = t.rotation();
    // With com (0, 1, 0) and no rotation, an object at (5, 0, 0) puts the Bullet body at (5, 1,
    // 0).
    btTransform pose = MakeTransform(t.position() + rotation * b.com, rotation);
    // Marks this transform version as done, so the next SyncBody does not place the body again.
    b.version = t.version();
    b.motion->target = pose;
    b.rb->setWorldTransform(pose);
    // A kinematic body moved without a teleport keeps its previous pose here, because Bullet
    // derives its velocity from the difference between the two.
    if (teleport || !b.kinematic) b.rb->setInterpolationWorldTransform(pose);
    if (b.rb->isInWorld()) world.updateSingleAabb(b.rb.get());
  }

  void ApplyBodySettings(BodyEntry& b) {
    RigidBody& body = *b.body;
    bool wasInWorld = b.rb->isInWorld();
    // Bullet sorts a body by kind when it is added, so a switch takes it out first and adds it
    // back at the end, once flags, mass and pose are in place.
    bool switching = b.kinematic != body.kinematic_;
    if (switching && wasInWorld) world.removeRigidBody(b.rb.get());
    b.kinematic = body.kinematic_;
    int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    ApplyMass(b);
    bool gravity = body.useGravity_ && !b.kinematic;
    // The flag keeps the world from writing its own gravity over the body's. Bullet's setGravity
    // turns the acceleration into a force with the current mass, so it has to follow ApplyMass.
    int bodyFlags = b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    b.rb->setFlags(gravity ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setGravity(gravity ? ToBt(self.gravity_) : btVector3(0, 0, 0));
    b.rb->setDamping(DampingFor(body.drag_), DampingFor(body.angularDrag_));
    unsigned c = body.constraints_;
    // A set constraint bit gives factor 0, by which Bullet multiplies velocity changes along that
    // axis.
    auto factor = [c](unsigned bit) { return (c & bit) ? btScalar(0) : btScalar(1); };
    b.rb->setLinearFactor({factor(RigidBody::FreezePositionX), factor(RigidBody::FreezePositionY),
                           factor(RigidBody::FreezePositionZ)});
    b.rb->setAngularFactor({factor(RigidBody::FreezeRotationX), factor(RigidBody::FreezeRotationY),
                            factor(RigidBody::FreezeRotationZ)});
    // The factors act on later changes only, so speed already present along a newly frozen axis is
    // removed here.
    b.rb->setLinearVelocity(b.rb->getLinearVelocity() * b.rb->getLinearFactor());
    b.rb->setAngularVelocity(b.rb->getAngularVelocity() * b.rb->getAngularFactor());
    if (b.kinematic) {
      b.rb->forceActivationState(DISABLE_DEACTIVATION);
    } else if (switching || b.rb->getActivationState() == DISABLE_DEACTIVATION) {
      // The plain setter does not leave DISABLE_DEACTIVATION, so the state is forced when a body
      // stops being kinematic; after that it can fall asleep again.
      b.rb->forceActivationState(ACTIVE_TAG);
      b.rb->activate(true);
    }
    if (switching) PlaceBody(b, true);
    if (switching && wasInWorld) world.addRigidBody(b.rb.get());
  }

  // Bullet scales velocity by (1 - d)^dt; this d gives v / (1 + drag x dt) for our fixed step.
  static btScalar DampingFor(float drag) {
    if (drag <= 0) return 0;
    double dt = STEP_SECONDS;
    // Solved from (1 - d)^dt = 1 / (1 + drag x dt). If dt were 0.02 and drag 5, d would be 1 -
    // 1.1^-50, about 0.9915, and one step would keep 1 / 1.1, about 0.909 of the speed.
    return static_cast<btScalar>(1.0 - std::pow(1.0 + dt * drag, -1.0 / dt));
  }

  // --- transforms
  void QueueBody(BodyEntry& b) {
    if (b.queued) return;
    b.queued = true;
    changedBodies.push_back(&b);
  }

  static bool ById(const auto* a, const auto* b) { return a->id < b->id; }

  // Bodies whose object or a compound child changed, each once, in id order as a walk of all would
  // visit them; the children leave the queue, their body speaks for them.
  void SyncChangedBodies() {
    for (ColliderEntry* c : changed)
      if (c->body) {
        c->queued = false;
        QueueBody(*c->body);
      }
    std::erase_if(changed, [](const ColliderEntry* c) { return !c->queued; });
    if (changedBodies.empty()) return;
    // The loop works on a list swapped out of the queue, so a transform that changes during
    // SyncBody can queue its body without disturbing the walk. The swap brings back the previous
    // call's list, hence the clear.
    bodyScratch.swap(changedBodies);
    changedBodies.clear();
    std::sort(bodyScratch.begin(), bodyScratch.end(), ById<BodyEntry, BodyEntry>);
    for (BodyEntry* b : bodyScratch) {
      b->queued = false;
      SyncBody(*b);
    }
  }

  // Takes the queued standalone colliders that `pick` accepts out of the queue, in id order.
  template <class Pick>
  void TakeChanged(Pick pick) {
    // Entries that are not picked stay queued with their flag set. Sorting by id makes the updates
    // reach Bullet in the same order whatever order the watchers reported in.
    colliderScratch.clear();
    for (ColliderEntry* c : changed)
      if (pick(*c)) {
        c->queued = false;
        colliderScratch.push_back(c);
      }
    std::erase_if(changed, [](const ColliderEntry* c) { return !c->queued; });
    std::sort(colliderScratch.begin(), colliderScratch.end(), ById<ColliderEntry, ColliderEntry>);
  }

  // The full sync has a fixed order: layer rules, bodies, standalone colliders, then the ageing of
  // hot ones. A new layer version makes all proxies anew, since Bullet remembers the pairs it
  // accepted under the old rules.
  void SyncAll() {
    if (layersVersion != self.layers_.version()) {
      layersVersion = self.layers_.version();
      RefreshAllProxies();
    }
    SyncChangedBodies();
    ++syncIndex;
    TakeChanged([](const ColliderEntry&) { return true; });
    for (ColliderEntry* c : colliderScratch) {
      if (c->body) continue;
      if (!SyncStandalone(*c)) continue;
      MakeHot(*c);
      c->movedSync = syncIndex;
    }
    // Hot colliders that stood still this time count towards going cold.
    hotScratch.assign(hot.begin(), hot.end());
    // Walks a copy because MakeCold erases from hot. With HOT_SYNCS at 50, a collider goes cold on
    // its 51st still sync.
    for (ColliderEntry* c : hotScratch)
      if (!c->body && c->movedSync != syncIndex && ++c->stillSyncs > HOT_SYNCS) MakeCold(*c);
  }

  // Bodies and hot colliders only; a cold collider that moved waits in the queue for the next full
  // sync, as it always has.
  void SyncHot() {
    // New layer rules concern every object, so the cheap path gives way to the full one.
    if (layersVersion != self.layers_.version()) {
      SyncAll();
      return;
    }
    SyncChangedBodies();
    if (changed.empty()) return;
    TakeChanged([](const ColliderEntry& c) { return c.hot; });
    // A collider whose scale changed is rebuilt, which takes it out of `hot` and back in.
    for (ColliderEntry* c : colliderScratch)
      if (SyncStandalone(*c)) c->stillSyncs = 0;
  }

  void Forget(ColliderEntry& e) {
    // Must run before an entry is freed: the transform would go on calling it, and the queue holds
    // a plain pointer to it.
    e.collider->transform().RemoveWatcher(e);
    if (e.queued) std::erase(changed, &e);
    e.queued = false;
  }

  void Forget(BodyEntry& b) {
    b.body->transform().RemoveWatcher(b);
    if (b.queued) std::erase(changedBodies, &b);
    b.queued = false;
  }

  // Bullet drops a proxy's recorded overlaps when the proxy is made anew, so each pair passes
  // through the filter again under the current rules.
  void RefreshAllProxies() {
    for (auto& b : bodies)
      if (b->rb->getBroadphaseHandle()) world.refreshBroadphaseProxy(b->rb.get());
    for (auto& c : colliders)
      if (c->object) world.refreshBroadphaseProxy(c->object.get());
  }

  void SyncBody(BodyEntry& b) {
    bool childChanged = false;
    for (ColliderEntry* e : b.children) {
      unsigned v = e->collider->transform().version();
      if (e->rawLayer != e->collider->gameObject().layer()) childChanged = true;
      // A new version alone does not call for a rebuild. The placement relative to the body
      // decides, because a child carried along by its body keeps the same one.
      if (v == e->version) continue;
      e->version = v;
      if (RelativeMatrix(*e->collider, *b.body) != e->relative) childChanged = true;
    }
    if (childChanged) {
      RebuildBody(b);
      return;
    }
    // WriteBack records the version after its own write, so a difference here means that other
    // code moved the object.
    if (b.body->transform().version() != b.version) {
      PlaceBody(b, false);
      // A kinematic body's move is motion to be followed, not a jump, so its interpolation is left
      // alone.
      if (b.kinematic) return;
      b.rb->activate(true);
      // Someone put a simulated body somewhere else: a jump, not motion to draw.
      b.body->transform().ResetInterpolation();
    }
  }

  // True when it moved.
  bool SyncStandalone(ColliderEntry& e) {
    Collider& c = *e.collider;
    // The layer is compared apart from the version, and applying a new one does not count as a
    // move.
    if (e.rawLayer != c.gameObject().layer()) {
      e.layer = ValidLayer(e);
      if (e.object) world.refreshBroadphaseProxy(e.object.get());
    }
    const Transform& t = c.transform();
    if (t.version() == e.version || !e.object) return false;
    e.version = t.version();
    Frame f = Decompose(t.localToWorldMatrix());
    if (f.scale != e.shapeScale) {
      Rebuild(e);
      return true;
    }
    e.object->setWorldTransform(MakeTransform(t.TransformPoint(c.center()), f.rotation));
    world.updateSingleAabb(e.object.get());
    e.movedStep = stepIndex;
    return true;
  }

  void WriteBack() {
    for (auto& b : bodies) {
      // Sleeping bodies have not moved and kinematic ones are led by their object, so writing
      // either would only mark transforms as changed.
      if (b->kinematic || !b->rb->isActive()) continue;
      const btTransform& pose = b->rb->getWorldTransform();
      glm::quat rotation = ToGlm(pose.getRotation());
      // The reverse of PlaceBody. Recording the version after the write keeps it from looking like
      // a move made by the game.
      glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * b->com;
      Transform& t = b->body->transform();
      t.SetPositionAndRotation(position, rotation);
      b->version = t.version();
    }
  }

  // Shortens the spin without turning its axis: at limit 7, a speed of 14 is halved. Step calls it
  // before the simulation and again after, because torques and contacts within the step can raise
  // the spin past the limit.
  void ClampAngular() {
    for (auto& b : bodies) {
      if (b->kinematic) continue;
      btVector3 w = b->rb->getAngularVelocity();
      btScalar limit = b->body->maxAngularVelocity_;
      btScalar speed = w.length();
      if (speed > limit && speed > 0) b->rb->setAngularVelocity(w * (limit / speed));
    }
  }

  // --- pairs and hooks
  struct Event {
    // Ids instead of pointers, because a hook may remove a collider while later events still wait;
    // DeliverEvents looks each id up again.
    PairKey key;
    bool trigger = true;
    bool enter = true;
    Collision forFirst;  // as seen by key.first
    Collision forSecond;
  };

  // The body's speed at a point is v + w x r: with no linear motion, w = (0, 0, 2) and r = (1, 0,
  // 0) give (0, 2, 0). Bullet works out a kinematic body's velocity inside the step, so that one
  // is read live, while a dynamic body uses the values saved before the solver changed them.
  glm::vec3 PointVelocity(const ColliderEntry& e, const btVector3& point) const {
    if (!e.body) return glm::vec3(0);
    const BodyEntry& b = *e.body;
    glm::vec3 v = b.kinematic ? ToGlm(b.rb->getLinearVelocity()) : b.preVelocity;
    glm::vec3 w = b.kinematic ? ToGlm(b.rb->getAngularVelocity()) : b.preAngular;
    glm::vec3 r = ToGlm(point - b.rb->getCenterOfMassPosition());
    return v + glm::cross(w, r);
  }

  // The pairs of one step, in key order; kept between steps so a step allocates nothing.
  std::vector<PairKey> triggersNow;
  // Solid pairs with any contact point, even one whose surfaces are slightly apart.
  std::vector<PairKey> touchingNow;
  std::vector<PairKey> collisionsNow;
  std::vector<Event> fresh;  // first contact of each pair, impulses summed in contact order

  Event& FreshEvent(const PairKey& key) {
    // A pair's contacts come together, so the search from the back ends at once.
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it)
      if (it->key == key) return *it;
    // The blank event with the impossible key {0, 0} tells the caller to fill it in.
    Event& e = fresh.emplace_back();
    e.key = {0, 0};
    return e;
  }

  static void SortUnique(std::vector<PairKey>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  }

  // Turns Bullet's contacts into events by comparing this step's pairs with those kept from the
  // last one. Exits are queued before enters, and triggers before solid contacts within each
  // group. The kept sets are replaced at the end, before hooks run, so DeliverEvents and
  // Unregister work on the current state.
  void ProcessContacts(std::vector<Event>& events) {
    triggersNow.clear();
    touchingNow.clear();
    fresh.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& point = m->getContactPoint(p);
        ColliderEntry* a = Resolve(o0, point.m_index0);
        ColliderEntry* b = Resolve(o1, point.m_index1);
        if (!a || !b || a == b) continue;
        PairKey key = MakeKey(a->id, b->id);
        if (a->trigger || b->trigger) {
          // Bullet also keeps points whose surfaces are near but apart; only a distance of 0 or
          // less counts as inside.
          if (point.getDistance() <= 0) triggersNow.push_back(key);
          continue;
        }
        // Recorded before the distance test, so a gap of 0.01 keeps a known contact alive but
        // cannot start one. A body that jitters on a surface thus does not exit and enter again
        // with each tiny gap.
        touchingNow.push_back(key);
        if (point.getDistance() > 0) continue;
        Event& e = FreshEvent(key);
        // The pair's first point sets place, normal and velocity; later points add only their
        // impulse.
        if (e.key.first == 0) {
          e.key = key;
          e.trigger = false;
          ColliderEntry* first = a->id == key.first ? a : b;
          ColliderEntry* second = first == a ? b : a;
          btVector3 normalOnB = point.m_normalWorldOnB;
          btVector3 at = point.getPositionWorldOnB();
          // Bullet's normal points from the second object towards the first. The side with the
          // lower id may be either of them, so the sign is turned to match, and forSecond gets the
          // opposite normal and velocity.
          glm::vec3 normalTowardsA = ToGlm(normalOnB);
          glm::vec3 towardsFirst = first == a ? normalTowardsA : -normalTowardsA;
          glm::vec3 relative = PointVelocity(*first, at) - PointVelocity(*second, at);
          e.forFirst = {second->collider, second->attached, ToGlm(at), towardsFirst, relative, glm::vec3(0)};
          e.forSecond = {first->collider, first->attached, ToGlm(at), -towardsFirst, -relative, glm::vec3(0)};
        }
        float impulse = point.getAppliedImpulse();
        // Impulses of 3 and 2 along (0, 1, 0) add up to (0, 5, 0) for the first side and (0, -5,
        // 0) for the second.
        glm::vec3 along = e.forFirst.normal * impulse;
        e.forFirst.impulse += along;
        e.forSecond.impulse -= along;
      }
    }
    SortUnique(triggersNow);
    SortUnique(touchingNow);
    std::sort(fresh.begin(), fresh.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    // A binary search, which is why fresh is sorted by key just before.
    const auto isFresh = [this](const PairKey& key) {
      auto it = std::lower_bound(fresh.begin(), fresh.end(), key,
                                 [](const Event& x, const PairKey& k) { return x.key < k; });
      return it != fresh.end() && it->key == key;
    };
    for (const PairKey& key : triggerPairs)
      if (!Contains(triggersNow, key)) events.push_back({key, true, false, {}, {}});
    // Known pairs go on while they touch; new ones are added further down from fresh, which needs
    // a distance of 0 or less.
    collisionsNow.clear();
    for (const PairKey& key : collisionPairs)
      if (Contains(touchingNow, key) || isFresh(key)) collisionsNow.push_back(key);
    for (const PairKey& key : collisionPairs)
      if (!Contains(collisionsNow, key)) events.push_back({key, false, false, {}, {}});
    for (const PairKey& key : triggersNow)
      if (!Contains(triggerPairs, key)) events.push_back({key, true, true, {}, {}});
    for (const Event& e : fresh)
      if (!Contains(collisionPairs, e.key)) {
        // The vector becomes the next collisionPairs, which Contains needs sorted, so the key goes
        // in at its place and not at the end.
        Insert(collisionsNow, e.key);
        events.push_back(e);
      }
    triggerPairs.swap(triggersNow);
    collisionPairs.swap(collisionsNow);
  }

  // Components on the collider's object, then on its body's object when that is another one.
  static std::vector<Component*> Receivers(Collider& c) {
    // The pointers are copied, so a hook that adds or removes components does not change the list
    // being walked.
    std::vector<Component*> out;
    for (const auto& component : c.gameObject().components())
      out.push_back(component.get());
    if (RigidBody* body = c.attachedBody(); body && &body->gameObject() != &c.gameObject())
      for (const auto& component : body->gameObject().components())
        out.push_back(component.get());
    return out;
  }

  static void Deliver(Collider& to, Collider& other, bool trigger, bool enter, const Collision* collision) {
    for (Component* component : Receivers(to)) {
      // Tested right before each call, since an earlier hook may have disabled the component or
      // begun to destroy its object.
      if (!component->enabled() || component->gameObject().destroying()) continue;
      // An exit is bookkeeping ("you are no longer inside"), so it also reaches an object that is
      // being deactivated; enters and contacts need an active receiver.
      if (enter && !component->isActiveAndEnabled()) continue;
      if (trigger) {
        if (enter)
          PhysicsDispatch::TriggerEnter(*component, other);
        else
          PhysicsDispatch::TriggerExit(*component, other);
        continue;
      }
      // CollisionListener is a mix-in unrelated to Component, so a dynamic_cast has to find it.
      // The collision pointer may be null for an exit, which does not read it.
      auto* listener = dynamic_cast<CollisionListener*>(component);
      if (!listener) continue;
      if (enter)
        listener->OnCollisionEnter(*collision);
      else
        listener->OnCollisionExit(other);
    }
  }

  // Null once the collider has left the world, so stored ids can be checked between hooks.
  Collider* Live(std::uint64_t id) {
    auto it = colliderById.find(id);
    return it == colliderById.end() ? nullptr : it->second->collider;
  }

  void DeliverEvents(const std::vector<Event>& events) {
    for (const Event& e : events) {
      Collider* first = Live(e.key.first);
      Collider* second = Live(e.key.second);
      if (!first || !second) continue;  // already reported when it left
      const auto& pairs = e.trigger ? triggerPairs : collisionPairs;
      if (e.enter && !Contains(pairs, e.key)) continue;  // ended by an earlier hook
      Deliver(*first, *second, e.trigger, e.enter, &e.forFirst);
      // The first side's hooks may have removed either collider, so both ids are checked again
      // before the pointers are used.
      if (!Live(e.key.first) || !Live(e.key.second)) continue;
      Deliver(*second, *first, e.trigger, e.enter, &e.forSecond);
    }
  }

  PhysicsWorld& self;
  // The order from here to world is fixed: these parts are handed to later ones when they are
  // constructed, and members are freed in reverse, so the world goes before the parts it uses.
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  Filter filter;
  btDiscreteDynamicsWorld world;
  // Ids only grow and new entries are appended, so the list stays sorted and an entry can be found
  // for erasing by binary search.
  std::vector<std::unique_ptr<ColliderEntry>> colliders;  // by id
  std::unordered_map<std::uint64_t, ColliderEntry*> colliderById;
  std::vector<std::unique_ptr<BodyEntry>> bodies;  // by id
  std::unordered_map<std::uint64_t, BodyEntry*> bodyById;
  std::vector<PairKey> triggerPairs;    // sorted
  std::vector<PairKey> collisionPairs;  // sorted
  std::vector<ColliderEntry*> hot;      // by id
  std::vector<ColliderEntry*> hotScratch;
  std::vector<ColliderEntry*> changed;    // queued by their transforms, in no order
  std::vector<BodyEntry*> changedBodies;  // likewise
  std::vector<ColliderEntry*> colliderScratch;
  std::vector<Event> eventScratch;
  std::vector<BodyEntry*> bodyScratch;
  std::uint64_t syncIndex = 0;
  // Working buffers of RaycastEach, kept between calls so that their memory is reused.
  std::vector<btBroadphaseProxy*> rayCandidates;
  std::vector<std::optional<btVector3>> rayEnds;
  std::vector<char> rayReachable;
  std::uint64_t nextId = 1;
  std::uint64_t stepIndex = 1;
  std::uint64_t structureStep = 0;  // last step in which objects joined or left
  std::uint64_t optimizedStep = 0;
  unsigned layersVersion = 0;
};

// ------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
  // Taken over at once, so the first sync does not mistake the initial version for a change.
  impl_->layersVersion = layers_.version();
}

// Colliders and bodies can outlive the world, so each is cut loose: its watcher goes, its world_
// and id are cleared, and a body keeps its last velocities. No exit hooks run here.
PhysicsWorld::~PhysicsWorld() {
  Detach();
  for (auto& c : impl_->colliders) {
    impl_->Forget(*c);
    c->collider->world_ = nullptr;
    c->collider->physicsId_ = 0;
  }
  for (auto& b : impl_->bodies) {
    impl_->Forget(*b);
    b->body->velocity_ = ToGlm(b->rb->getLinearVelocity());
    b->body->angularVelocity_ = ToGlm(b->rb->getAngularVelocity());
    b->body->world_ = nullptr;
    b->body->physicsId_ = 0;
  }
}

void PhysicsWorld::Attach(Engine& engine) {
  if (engine_ == &engine) return;
  Detach();
  engine_ = &engine;
  engine.Provide<PhysicsWorld>(this);
  engine.AddSystem(this);
  RegisterExisting(engine);
}

void PhysicsWorld::Detach() {
  if (!engine_) return;
  engine_->RemoveSystem(this);
  // The engine may have been given another world meanwhile; that one is then left in place.
  if (engine_->Get<PhysicsWorld>() == this) engine_->Provide<PhysicsWorld>(nullptr);
  engine_ = nullptr;
}

// Components enabled before the world existed looked for it in vain; they join now.
void PhysicsWorld::RegisterExisting(Engine& engine) {
  // Bodies go first so that the colliders find them at once; the other way round, each body would
  // have to rebuild the colliders below it.
  for (RigidBody* body : engine.FindComponents<RigidBody>())
    if (body->isActiveAndEnabled() && !body->world_) Register(*body);
  for (Collider* collider : engine.FindComponents<Collider>())
    if (collider->isActiveAndEnabled() && !collider->world_) Register(*collider);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  // NaN or infinity is ignored, as it would spread into the pose of each falling body.
  if (!Finite(gravity)) return;
  gravity_ = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies) {
    // Each body holds its own gravity, so the world's value alone would not reach it. Sleeping
    // bodies are woken, or they would stay where they are under the new pull.
    impl_->ApplyBodySettings(*b);
    if (!b->kinematic) b->rb->activate(true);
  }
}

std::size_t PhysicsWorld::colliderCount() const {
  return impl_->colliders.size();
}
std::size_t PhysicsWorld::bodyCount() const {
  return impl_->bodies.size();
}

// --- registration

void PhysicsWorld::Register(Collider& collider) {
  if (collider.world_) return;
  auto entry = std::make_unique<Impl::ColliderEntry>(*impl_, collider);
  entry->id = impl_->nextId++;
  collider.world_ = this;
  collider.physicsId_ = entry->id;
  Impl::ColliderEntry& e = *entry;
  impl_->colliderById[e.id] = &e;
  impl_->colliders.push_back(std::move(entry));
  collider.transform().AddWatcher(e);
  // Registering reports no pair by itself; contacts are first found in the next step.
  impl_->Build(e);
}

// Takes the collider's pairs out of both sets, then removes its Bullet side and its entry, and
// runs the exit hooks last. By then the world no longer refers to the collider, so a hook may
// change the world freely, and the ended pairs cannot be reported twice.
void PhysicsWorld::Unregister(Collider& collider, bool notify) {
  Impl::ColliderEntry* e = impl_->Find(collider);
  collider.world_ = nullptr;
  if (!e) return;
  std::uint64_t id = e->id;
  std::vector<std::pair<std::uint64_t, bool>> ended;  // other id, trigger
  const auto involved = [id](const PairKey& key) { return key.first == id || key.second == id; };
  for (auto* pairs : {&impl_->triggerPairs, &impl_->collisionPairs}) {
    for (const PairKey& key : *pairs)
      if (involved(key))
        ended.emplace_back(key.first == id ? key.second : key.first, pairs == &impl_->triggerPairs);
    std::erase_if(*pairs, involved);
  }
  impl_->TearDown(*e);
  impl_->Forget(*e);
  impl_->colliderById.erase(id);
  auto& list = impl_->colliders;
  list.erase(std::lower_bound(list.begin(), list.end(), id,
                              [](const auto& p, std::uint64_t v) { return p->id < v; }));
  collider.physicsId_ = 0;
  if (!notify) return;
  // Each id is looked up in its turn, because an earlier hook may have removed the other collider.
  for (auto [otherId, trigger] : ended) {
    Collider* other = impl_->Live(otherId);
    if (!other) continue;
    Impl::Deliver(*other, collider, trigger, false, nullptr);
    Impl::Deliver(collider, *other, trigger, false, nullptr);
  }
}

// Any changed property leads to a full rebuild, since a new trigger flag or mesh kind can move the
// collider between a compound and an object of its own.
void PhysicsWorld::Refresh(Collider& collider) {
  if (Impl::ColliderEntry* e = impl_->Find(collider)) impl_->Rebuild(*e);
}

void PhysicsWorld::Register(RigidBody& body) {
  if (body.world_) return;
  auto entry = std::make_unique<Impl::BodyEntry>(*impl_, body);
  Impl::BodyEntry& b = *entry;
  b.id = impl_->nextId++;
  b.compound = std::make_unique<btCompoundShape>();
  b.motion = std::make_unique<TargetMotionState>();
  // The body starts with an empty compound and gains its children in the loop at the end. Bullet
  // keeps plain pointers to both parts, so the entry owns them alongside the body.
  btRigidBody::btRigidBodyConstructionInfo info(body.mass_, b.motion.get(), b.compound.get());
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserIndex(BODY_TAG);
  b.rb->setUserPointer(&b);
  b.kinematic = body.kinematic_;
  body.world_ = this;
  body.physicsId_ = b.id;
  impl_->bodyById[b.id] = &b;
  impl_->bodies.push_back(std::move(entry));
  body.transform().AddWatcher(b);
  b.kinematic = !body.kinematic_;  // forces the first settings pass to set every flag
  impl_->ApplyBodySettings(b);
  // Sets centre of mass and pose before the body joins the world, so it does not appear at the
  // origin first.
  impl_->RebuildBody(b);
  impl_->world.addRigidBody(b.rb.get());
  // Brings back the velocities that were stored while the body had no world.
  b.rb->setLinearVelocity(ToBt(body.velocity_));
  b.rb->setAngularVelocity(ToBt(body.angularVelocity_));
  // Comes after the velocities because putting a body to sleep clears them.
  if (body.sleepWanted_) SetBodySleeping(body, true);
  // Colliders below that belonged elsewhere now move with this body.
  for (auto& c : impl_->colliders) {
    const Collider& collider = *c->collider;
    if (!collider.transform().IsChildOf(body.transform())) continue;
    // A collider with a nearer registered body stays with that one. The others are rebuilt into
    // this compound or, for triggers and triangle meshes, take this body as the one they are
    // attached to.
    if (Impl::NearestSimulatedBody(collider, this) == &body) impl_->Rebuild(*c);
  }
}

void PhysicsWorld::Unregister(RigidBody& body) {
  Impl::BodyEntry* b = impl_->Find(body);
  body.world_ = nullptr;
  if (!b) return;
  // The state is copied into the body, which answers from it while unregistered and resumes with
  // it when registered again.
  body.velocity_ = ToGlm(b->rb->getLinearVelocity());
  body.angularVelocity_ = ToGlm(b->rb->getAngularVelocity());
  body.sleepWanted_ = b->rb->getActivationState() == ISLAND_SLEEPING;
  if (b->rb->isInWorld()) impl_->world.removeRigidBody(b->rb.get());
  std::vector<Impl::ColliderEntry*> orphans;
  for (auto& c : impl_->colliders)
    if (c->attached == &body) orphans.push_back(c.get());
  // Torn down while the body's entry still exists, because the colliders point to it, and built
  // again only once it is gone: the search then finds the next body up or leaves them standing
  // alone.
  for (Impl::ColliderEntry* c : orphans)
    impl_->TearDown(*c, false);
  std::uint64_t id = b->id;
  impl_->Forget(*b);
  impl_->bodyById.erase(id);
  auto& list = impl_->bodies;
  list.erase(std::lower_bound(list.begin(), list.end(), id,
                              [](const auto& p, std::uint64_t v) { return p->id < v; }));
  body.physicsId_ = 0;
  for (Impl::ColliderEntry* c : orphans)
    impl_->Build(*c);
}

void PhysicsWorld::Refresh(RigidBody& body) {
  Impl::BodyEntry* b = impl_->Find(body);
  if (!b) return;
  impl_->ApplyBodySettings(*b);
  // Mass, drag and constraints are covered by the settings pass. Only a new centre of mass shifts
  // the child shapes and so needs the compound built again.
  if (b->customCom != body.customCenterOfMass_ || b->customComValue != body.centerOfMass_)
    impl_->RebuildBody(*b);
}

// --- body state

glm::vec3 PhysicsWorld::BodyVelocity(const RigidBody& body) const {
  Impl::BodyEntry* b = impl_->Find(body);
  return b ? ToGlm(b->rb->getLinearVelocity()) : body.velocity_;
}

glm::vec3 PhysicsWorld::BodyAngularVelocity(const RigidBody& body) const {
  Impl::BodyEntry* b = impl_->Find(body);
  return b ? ToGlm(b->rb->getAngularVelocity()) : body.angularVelocity_;
}

void PhysicsWorld::SetBodyVelocity(RigidBody& body, const glm::vec3& velocity,
                                   const glm::vec3& angularVelocity) {
  Impl::BodyEntry* b = impl_->Find(body);
  // A kinematic body's velocity comes from its movement, so a value set here is ignored.
  if (!b || b->kinematic) return;
  // Frozen axes stay frozen even when a velocity is set outright.
  b->rb->setLinearVelocity(ToBt(velocity) * b->rb->getLinearFactor());
  glm::vec3 w = ToGlm(ToBt(angularVelocity) * b->rb->getAngularFactor());
  // Limited at once, so a reading before the next step already keeps to the maximum.
  float speed = glm::length(w);
  if (speed > body.maxAngularVelocity_ && speed > 0) w *= body.maxAngularVelocity_ / speed;
  b->rb->setAngularVelocity(ToBt(w));
  b->rb->activate(true);
}

glm::vec3 PhysicsWorld::BodyCenterOfMass(const RigidBody& body) const {
  Impl::BodyEntry* b = impl_->Find(body);
  if (!b) return body.centerOfMass_;
  glm::vec3 scale = body.transform().lossyScale();
  // The stored centre has the object's scale in it, while callers get local units: com.y = 4 under
  // scale 2 gives 2. An axis scaled to zero gives 0 instead of a division by zero.
  auto unscale = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {unscale(b->com.x, scale.x), unscale(b->com.y, scale.y), unscale(b->com.z, scale.z)};
}

glm::vec3 PhysicsWorld::BodyWorldCenterOfMass(const RigidBody& body) const {
  Impl::BodyEntry* b = impl_->Find(body);
  if (!b) return body.transform().TransformPoint(body.centerOfMass_);
  return ToGlm(b->rb->getCenterOfMassPosition());
}

// Force and acceleration gather until the next step applies them over its length, while impulse
// and velocity change alter the velocity at once. Each call wakes the body, since a sleeping one
// would not respond.
void PhysicsWorld::AddBodyForce(RigidBody& body, const glm::vec3& value, const glm::vec3* worldPoint,
                                bool torque, int mode) {
  Impl::BodyEntry* b = impl_->Find(body);
  if (!b || b->kinematic) return;
  btRigidBody& rb = *b->rb;
  auto forceMode = static_cast<RigidBody::ForceMode>(mode);
  btVector3 v = ToBt(value);
  // Bullet expects the point relative to the centre of mass. Without a point the offset is zero
  // and the push causes no spin.
  btVector3 offset = worldPoint ? ToBt(*worldPoint) - rb.getCenterOfMassPosition() : btVector3(0, 0, 0);
  rb.activate(true);
  if (torque) {
    switch (forceMode) {
      case RigidBody::ForceMode::Force:
        rb.applyTorque(v);
        return;
      case RigidBody::ForceMode::Acceleration:
        // Torque is inertia times angular acceleration. Bullet stores the inverse tensor, so it is
        // inverted back to cancel the body's own inertia.
        rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * v);
        return;
      case RigidBody::ForceMode::Impulse:
        rb.applyTorqueImpulse(v);
        return;
      case RigidBody::ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + v * rb.getAngularFactor());
        return;
    }
    return;
  }
  // Bullet keeps the inverse mass. Multiplying by the mass cancels its effect: acceleration 3 on
  // mass 2 becomes force 6, which speeds the body up by 3 again.
  btScalar mass = rb.getInvMass() > 0 ? 1 / rb.getInvMass() : 0;
  switch (forceMode) {
    case RigidBody::ForceMode::Force:
      rb.applyForce(v, offset);
      return;
    case RigidBody::ForceMode::Acceleration:
      rb.applyForce(v * mass, offset);
      return;
    case RigidBody::ForceMode::Impulse:
      rb.applyImpulse(v, offset);
      return;
    case RigidBody::ForceMode::VelocityChange:
      rb.applyImpulse(v * mass, offset);
      return;
  }
}

void PhysicsWorld::SetBodySleeping(RigidBody& body, bool sleeping) {
  Impl::BodyEntry* b = impl_->Find(body);
  if (!b || b->kinematic) return;
  if (!sleeping) {
    b->rb->activate(true);
    return;
  }
  // Cleared so that the body does not carry on its old motion when something wakes it.
  b->rb->setLinearVelocity(btVector3(0, 0, 0));
  b->rb->setAngularVelocity(btVector3(0, 0, 0));
  b->rb->forceActivationState(ISLAND_SLEEPING);
}

bool PhysicsWorld::BodySleeping(const RigidBody& body) const {
  Impl::BodyEntry* b = impl_->Find(body);
  if (!b) return body.sleepWanted_;
  return !b->kinematic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

// --- simulation

void PhysicsWorld::SyncTransforms() {
  impl_->SyncAll();
}

// The sync comes first, so the simulation starts from the scene as it is now. Poses are written
// back before the hooks, which therefore read positions from after the step.
void PhysicsWorld::Step() {
  Impl& m = *impl_;
  m.SyncAll();
  m.ClampAngular();
  for (auto& b : m.bodies) {
    b->preVelocity = ToGlm(b->rb->getLinearVelocity());
    b->preAngular = ToGlm(b->rb->getAngularVelocity());
  }
  // Zero substeps makes Bullet advance by exactly one step of the given length, with no time
  // carried over and no interpolated poses.
  m.world.stepSimulation(STEP_SECONDS, 0, STEP_SECONDS);
  m.ClampAngular();
  m.WriteBack();
  // Bullet files resting objects into its static tree one by one over a few steps, which leaves that
  // tree lopsided after a level is built; rays then crawl. Rebalance once things have settled.
  if (m.structureStep > m.optimizedStep && m.stepIndex > m.structureStep + 3) {
    // With objects last added in step 10 this runs in step 14, and then not again until something
    // joins or leaves.
    m.broadphase.optimize();
    m.optimizedStep = m.stepIndex;
  }
  // Raised before the hooks, so a collider placed by a hook is marked with the number of the
  // coming step and counts as moved in it.
  ++m.stepIndex;
  // Borrowed, so a hook that steps the world again gets a list of its own.
  std::vector<Impl::Event> events;
  events.swap(m.eventScratch);
  m.ProcessContacts(events);
  m.DeliverEvents(events);
  // Clearing keeps the memory, and the swap returns it for the next step.
  events.clear();
  m.eventScratch.swap(events);
}

void PhysicsWorld::OnFrameStart(Engine& /*engine*/) {
  impl_->SyncAll();
}

void PhysicsWorld::OnPhysicsStep(Engine& /*engine*/) {
  Step();
}

void PhysicsWorld::OnSceneUnloaded(Engine& /*engine*/) {
  // Destroyed objects left through OnDisabled; anything still here on a dead object goes quietly.
  std::vector<Collider*> stale;
  // Collected first, because Unregister erases from the list being walked.
  for (auto& c : impl_->colliders)
    if (c->collider->gameObject().destroying()) stale.push_back(c->collider);
  for (Collider* c : stale)
    Unregister(*c, false);
  std::vector<RigidBody*> staleBodies;
  for (auto& b : impl_->bodies)
    if (b->body->gameObject().destroying()) staleBodies.push_back(b->body);
  for (RigidBody* b : staleBodies)
    Unregister(*b);
}

// --- queries

namespace {

struct QueryFilter {
  LayerMask mask = PhysicsLayers::ALL;
  bool triggers = true;
  QueryIgnore ignore;
};

}  // namespace

struct PhysicsQuery {
  using Impl = PhysicsWorld::Impl;

  // A quick test of the whole object before its shape is looked at. A body passes when some child
  // has a wanted layer, and Accepted then checks the exact child for each hit. A body drops out
  // for the ignored collider only when that is its sole child.
  static bool ObjectAccepted(const btCollisionObject* o, const QueryFilter& f) {
    const Collider* ignored = f.ignore.collider;
    if (auto* c = Impl::AsCollider(o))
      return (c->layerBit() & f.mask) && (f.triggers || !c->trigger) && c->collider != ignored;
    if (auto* b = Impl::AsBody(o)) {
      bool onlyIgnored = ignored && b->children.size() == 1 && b->children.front()->collider == ignored;
      return (b->layers & f.mask) != 0 && !onlyIgnored;
    }
    return false;
  }
  // The final test of a hit, now that the child is known. The skip callback is asked here and not
  // in ObjectAccepted, so it runs only for colliders that were really met.
  static Impl::ColliderEntry* Accepted(const btCollisionObject* o, int child, const QueryFilter& f) {
    Impl::ColliderEntry* c = Impl::Resolve(o, child);
    if (!c || !(c->layerBit() & f.mask) || (!f.triggers && c->trigger)) return nullptr;
    if (c->collider == f.ignore.collider || (f.ignore.skip && f.ignore.skip(*c->collider))) return nullptr;
    return c;
  }
  // For a compound Bullet reports the child's index in the field named for triangles. On other
  // objects the field does not name a child, so the answer is -1.
  static int ChildOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    if (!info) return -1;
    return Impl::AsBody(o) ? info->m_triangleIndex : -1;
  }
  static int TriangleOf(const Impl::ColliderEntry& c, const btCollisionWorld::LocalShapeInfo* info) {
    bool mesh = c.collider->shape().type == Collider::ShapeType::TriangleMesh;
    return mesh && info ? info->m_triangleIndex : -1;
  }

  // Keeps the nearest hit of every accepted collider; with `closest`, only the nearest of all.
  struct Hits {
    Hits(const QueryFilter& f, bool closestOnly, float length)
        : filter(f), closest(closestOnly), maxDistance(length) {}
    void Add(Impl::ColliderEntry& c, float fraction, const btVector3& point, const btVector3& normal,
             int triangle) {
      RaycastHit hit;
      hit.point = ToGlm(point);
      float length = normal.length();
      hit.normal = length > 0 ? ToGlm(normal / length) : glm::vec3(0);
      // The fraction counts along the whole path: 0.25 of a maximum of 40 is a distance of 10.
      hit.distance = fraction * maxDistance;
      hit.collider = c.collider;
      hit.body = c.attached;
      hit.triangleIndex = triangle;
      if (closest) {
        // The nearest of all; among equals the earliest joined, as the sorted list would give.
        bool better =
            !best || hit.distance < best->distance || (hit.distance == best->distance && c.id < bestId);
        if (!better) return;
        best = hit;
        bestId = c.id;
        return;
      }
      // A collider may be hit more than once, for example in several triangles; only its nearest
      // hit is kept.
      auto [it, added] = nearest.try_emplace(c.id, hit);
      if (!added && hit.distance < it->second.distance) it->second = hit;
    }
    std::optional<RaycastHit> Nearest() const { return best; }
    std::vector<RaycastHit> Sorted() const {
      if (closest) return best ? std::vector<RaycastHit>{*best} : std::vector<RaycastHit>{};
      std::vector<std::pair<std::uint64_t, RaycastHit>> all(nearest.begin(), nearest.end());
      // The map hands entries over by id and the sort is stable, so equal distances come out in
      // order of registration.
      std::stable_sort(all.begin(), all.end(),
                       [](const auto& a, const auto& b) { return a.second.distance < b.second.distance; });
      std::vector<RaycastHit> out;
      for (auto& [id, hit] : all)
        out.push_back(hit);
      return out;
    }
    const QueryFilter& filter;  // outlives the sink
    bool closest;
    float maxDistance;
    std::map<std::uint64_t, RaycastHit> nearest;  // all hits: each collider's nearest
    std::optional<RaycastHit> best;               // closest only
    std::uint64_t bestId = 0;
  };

  struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(Hits& sink) : hits(sink) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ObjectAccepted(static_cast<const btCollisionObject*>(proxy->m_clientObject), hits.filter);
    }
    // The returned fraction tells Bullet how far the ray still matters. A refused hit returns it
    // unchanged, so the ray goes on through that collider. In closest mode it shrinks to the hit
    // and cuts off what lies beyond; otherwise it stays as it was and all objects are found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const btCollisionObject* o = r.m_collisionObject;
      Impl::ColliderEntry* c = Accepted(o, ChildOf(o, r.m_localShapeInfo), hits.filter);
      if (!c) return m_closestHitFraction;
      btVector3 normal =
          normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      btVector3 point = from.lerp(to, r.m_hitFraction);
      hits.Add(*c, r.m_hitFraction, point, normal, TriangleOf(*c, r.m_localShapeInfo));
      m_collisionObject = o;
      if (hits.closest) m_closestHitFraction = r.m_hitFraction;
      return m_closestHitFraction;
    }
    Hits& hits;
    btVector3 from, to;
  };

  struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(Hits& sink) : hits(sink) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ObjectAccepted(static_cast<const btCollisionObject*>(proxy->m_clientObject), hits.filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      // A sphere that starts inside a collider does not hit it.
      if (r.m_hitFraction <= 0) return m_closestHitFraction;
      const btCollisionObject* o = r.m_hitCollisionObject;
      Impl::ColliderEntry* c = Accepted(o, ChildOf(o, r.m_localShapeInfo), hits.filter);
      if (!c) return m_closestHitFraction;
      btVector3 normal =
          normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Turned against the sweep, so the reported surface faces the oncoming sphere.
      if (normal.dot(direction) > 0) normal = -normal;
      hits.Add(*c, r.m_hitFraction, r.m_hitPointLocal, normal, TriangleOf(*c, r.m_localShapeInfo));
      if (hits.closest) m_closestHitFraction = r.m_hitFraction;
      return m_closestHitFraction;
    }
    Hits& hits;
    btVector3 direction;
  };

  // Hands a triangle mesh's hits to the world ray's callback, the normal turned into the world, as
  // Bullet's own ray test of a scaled mesh does.
  struct MeshRayBridge : btTriangleRaycastCallback {
    MeshRayBridge(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& sink,
                  const btCollisionObject& hitObject)
        : btTriangleRaycastCallback(from, to, sink.m_flags), result(sink), object(hitObject) {}
    // The value handed back becomes the bridge's new limit, so a closest search passes over
    // triangles beyond the best hit so far.
    btScalar reportHit(const btVector3& normalLocal, btScalar fraction, int part, int triangle) override {
      btCollisionWorld::LocalShapeInfo info;
      info.m_shapePart = part;
      info.m_triangleIndex = triangle;
      const btVector3 normalWorld = object.getWorldTransform().getBasis() * normalLocal;
      btCollisionWorld::LocalRayResult hit(&object, &info, normalWorld, fraction);
      return result.addSingleResult(hit, true);
    }
    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject& object;
  };

  // One ray against one object, as btCollisionWorld::rayTestSingle gives it; a track mesh answers
  // short rays from its ray index rather than from a walk of its whole tree.
  static void RayTestObject(const btTransform& fromPose, const btTransform& toPose, btCollisionObject& object,
                            btCollisionWorld::RayResultCallback& result) {
    const Impl::ColliderEntry* c = Impl::AsCollider(&object);
    const btCollisionShape* shape = object.getCollisionShape();
    // Anything but a scaled triangle tree goes through Bullet's usual test.
    if (!c || !c->triangles || shape->getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
      btCollisionWorld::rayTestSingle(fromPose, toPose, &object, object.getCollisionShape(),
                                      object.getWorldTransform(), result);
      return;
    }
    // Into the mesh's unscaled frame, step by step as Bullet goes, so every hit comes out the same.
    const auto* scaled = static_cast<const btScaledBvhTriangleMeshShape*>(shape);
    // Both ends pass through the same transform and scale, which keeps the fraction along the ray:
    // a hit halfway in the mesh's frame is halfway in the world too.
    const btTransform toLocal = object.getWorldTransform().inverse();
    const btVector3 scale = scaled->getLocalScaling();
    const btVector3 from = (toLocal * fromPose.getOrigin()) / scale;
    const btVector3 to = (toLocal * toPose.getOrigin()) / scale;
    MeshRayBridge bridge(from, to, result, object);
    // Starts from the best fraction of the objects tested before, so this mesh reports only nearer
    // hits.
    bridge.m_hitFraction = result.m_closestHitFraction;
    // When the index does not answer, the full tree is walked with the same bridge, so both ways
    // report their hits alike.
    if (c->triangles->Rays().Cast(from, to, bridge)) return;
    const_cast<btBvhTriangleMeshShape*>(scaled->getChildShape())->performRaycast(&bridge, from, to);
  }

  // Whether any ray of a fan from `from` to each of `ends` may meet a triangle of `object`, told for
  // a track mesh from the fan's common box in the mesh's frame (and true for anything else): where
  // it is false, none of the rays would be handed a triangle of it.
  static bool FanMayTouch(const btVector3& from, const std::vector<std::optional<btVector3>>& ends,
                          const btCollisionObject& object) {
    const Impl::ColliderEntry* c = Impl::AsCollider(&object);
    const btCollisionShape* shape = object.getCollisionShape();
    if (!c || !c->triangles || shape->getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return true;
    // The very points RayTestObject takes each ray to.
    const auto* scaled = static_cast<const btScaledBvhTriangleMeshShape*>(shape);
    const btTransform toLocal = object.getWorldTransform().inverse();
    const btVector3 scale = scaled->getLocalScaling();
    // A straight ray stays inside the box of its two ends, so a box grown over the common start
    // and all ends holds the whole fan. A false answer is therefore certain for each ray, while
    // true only means perhaps.
    btVector3 lo = (toLocal * from) / scale;
    btVector3 hi = lo;
    for (const std::optional<btVector3>& end : ends) {
      if (!end) continue;
      const btVector3 to = (toLocal * *end) / scale;
      lo.setMin(to);
      hi.setMax(to);
    }
    return c->triangles->Rays().MayTouch(lo, hi);
  }

  // The world's ray search (its broadphase visits objects in the order Bullet's own rayTest does),
  // testing each object through RayTestObject.
  struct WorldRay : btBroadphaseRayCallback {
    WorldRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& sink)
        : result(sink) {
      fromPose.setIdentity();
      fromPose.setOrigin(from);
      toPose.setIdentity();
      toPose.setOrigin(to);
      btVector3 direction = to - from;
      direction.normalize();
      // Bullet's box test multiplies by the inverse direction. A zero component gets a very large
      // value in place of a division by zero, and the signs tell which face of a box is entered
      // first.
      for (int a = 0; a < 3; ++a) {
        m_rayDirectionInverse[a] =
            direction[a] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[a];
        m_signs[a] = m_rayDirectionInverse[a] < 0;
      }
      // The length of the ray: from (0, 0, 0) to (0, 0, 5), the unit direction times the
      // difference is 5.
      m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
      // Nothing can lie nearer than fraction 0, so no further object is tested.
      if (result.m_closestHitFraction == btScalar(0)) return false;
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (result.needsCollision(object->getBroadphaseHandle()))
        RayTestObject(fromPose, toPose, *object, result);
      return true;
    }
    btCollisionWorld::RayResultCallback& result;
    btTransform fromPose;
    btTransform toPose;
  };

  struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probeObject, const QueryFilter& f)
        : probe(probeObject), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ObjectAccepted(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/,
                             int index0, const btCollisionObjectWrapper* w1, int /*part1*/,
                             int index1) override {
      // Bullet can also report points between shapes that are near but apart; those are no
      // overlap.
      if (cp.getDistance() > 0) return 0;
      // Bullet may pass the probe as either side, so the other object and its index are found by
      // comparing.
      bool probeFirst = w0->getCollisionObject() == probe;
      const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      int index = probeFirst ? index1 : index0;
      if (Impl::AsBody(other) == nullptr) index = -1;
      // The map folds the many points of one collider into one entry and gives the results in id
      // order.
      if (Impl::ColliderEntry* c = Accepted(other, index, filter)) found.emplace(c->id, c->collider);
      return 0;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    std::map<std::uint64_t, Collider*> found;
  };
};

namespace {

bool ValidRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  // An infinite distance passes, because the callers cut it to MAX_QUERY_DISTANCE; NaN, zero and
  // negative ones do not. The direction may have any length but a near-zero one, which could not
  // be normalized.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  return glm::length(direction) > 1e-12f;
}

}  // namespace

static QueryFilter MakeFilter(LayerMask mask, QueryTriggers triggers, bool global, QueryIgnore ignore = {}) {
  QueryFilter f;
  f.mask = mask;
  f.ignore = ignore;
  f.triggers = triggers == QueryTriggers::UseGlobal ? global : triggers == QueryTriggers::Collide;
  return f;
}

PhysicsWorld::QueryBatch::QueryBatch(PhysicsWorld& world) : world_(world) {
  // The sync has to come before the count, since SyncForQuery does nothing while a batch is open.
  // Batches can nest: an inner one does not sync again. Objects moved during a batch are not
  // picked up by its queries unless a full sync runs in between.
  world_.SyncForQuery();
  ++world_.queryBatches_;
}

PhysicsWorld::QueryBatch::~QueryBatch() {
  --world_.queryBatches_;
}

void PhysicsWorld::SyncForQuery() {
  if (autoSyncTransforms_ && queryBatches_ == 0) impl_->SyncHot();
}

// Casts one ray of the sink's length from `origin` along `direction` into the sink.
static void CastRay(btBroadphaseInterface& broadphase, const glm::vec3& origin, const glm::vec3& direction,
                    PhysicsQuery::Hits& sink) {
  PhysicsQuery::RayCallback callback(sink);
  callback.from = ToBt(origin);
  // The end lies exactly the sink's length away, so that Hits can turn a fraction back into a
  // distance.
  callback.to = ToBt(origin + glm::normalize(direction) * sink.maxDistance);
  PhysicsQuery::WorldRay ray(callback.from, callback.to, callback);
  broadphase.rayTest(callback.from, callback.to, ray);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, LayerMask mask, QueryTriggers triggers,
                                                QueryIgnore ignore) {
  if (!ValidRay(origin, direction, maxDistance)) return std::nullopt;
  SyncForQuery();
  // A named local and not a temporary, because the sink keeps a reference to it.
  const QueryFilter filter = MakeFilter(mask, triggers, queriesHitTriggers_, ignore);
  PhysicsQuery::Hits sink(filter, true, std::min(maxDistance, MAX_QUERY_DISTANCE));
  CastRay(impl_->broadphase, origin, direction, sink);
  return sink.Nearest();
}

namespace {

struct CollectProxies : btBroadphaseAabbCallback {
  explicit CollectProxies(std::vector<btBroadphaseProxy*>& sink) : proxies(sink) {}
  bool process(const btBroadphaseProxy* proxy) override {
    proxies.push_back(const_cast<btBroadphaseProxy*>(proxy));
    return true;
  }
  std::vector<btBroadphaseProxy*>& proxies;
};

// A segment, set up once for testing it against many boxes.
struct Segment {
  Segment(const btVector3& start, const btVector3& end) : from(start) {
    const btVector3 along = end - start;
    length = along.length();
    // A segment without length has no direction, so the inverse stays unset and MayCross answers
    // false.
    if (length <= 0) return;
    const btVector3 unit = along / length;
    inverse = btVector3(unit.x() == 0 ? BT_LARGE_FLOAT : 1 / unit.x(),
                        unit.y() == 0 ? BT_LARGE_FLOAT : 1 / unit.y(),
                        unit.z() == 0 ? BT_LARGE_FLOAT : 1 / unit.z());
    for (int a = 0; a < 3; ++a)
      signs[a] = inverse[a] < 0;
  }
  // Whether the segment may touch the box; never false for a segment that crosses it.
  bool MayCross(const btBroadphaseProxy& proxy) const {
    if (length <= 0) return false;
    const btVector3 bounds[2] = {proxy.m_aabbMin, proxy.m_aabbMax};
    btScalar enter = 0;
    return btRayAabb2(from, inverse, signs, bounds, enter, 0, length);
  }
  btVector3 from;
  btVector3 inverse{0, 0, 0};
  unsigned signs[3] = {0, 0, 0};
  btScalar length = 0;
};

}  // namespace

// Casts many rays from one point and shares the work between them: one sync, one broadphase search
// around the whole fan and one pass of the filter. The result out[i] belongs to directions[i] and
// stays empty when that direction is invalid or hits nothing.
void PhysicsWorld::RaycastEach(const glm::vec3& origin, std::span<const glm::vec3> directions,
                               float maxDistance, LayerMask mask, QueryTriggers triggers, QueryIgnore ignore,
                               std::vector<std::optional<RaycastHit>>& out) {
  out.assign(directions.size(), std::nullopt);
  if (!Finite(origin) || std::isnan(maxDistance) || maxDistance <= 0) return;
  SyncForQuery();
  const float length = std::min(maxDistance, MAX_QUERY_DISTANCE);
  const QueryFilter filter = MakeFilter(mask, triggers, queriesHitTriggers_, ignore);
  const btVector3 from = ToBt(origin);
  // The box starts at the origin and grows to each valid end: from (0, 1, 0) with ends (5, 1, 0)
  // and (0, 1, -5) it spans (0, 1, -5) to (5, 1, 0).
  btVector3 lo = from;
  btVector3 hi = from;
  std::vector<std::optional<btVector3>>& ends = impl_->rayEnds;
  ends.assign(directions.size(), std::nullopt);
  for (std::size_t i = 0; i < directions.size(); ++i) {
    if (!ValidRay(origin, directions[i], maxDistance)) continue;
    const btVector3 to = ToBt(origin + glm::normalize(directions[i]) * length);
    ends[i] = to;
    lo.setMin(to);
    hi.setMax(to);
  }
  // The broadphase visits these in the order a lone ray would, so ties resolve the same way.
  std::vector<btBroadphaseProxy*>& candidates = impl_->rayCandidates;
  candidates.clear();
  CollectProxies collect(candidates);
  impl_->broadphase.aabbTest(lo, hi, collect);
  // What the filter refuses it refuses for every ray.
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [&](const btBroadphaseProxy* proxy) {
                                    return !PhysicsQuery::ObjectAccepted(
                                        static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
                                  }),
                   candidates.end());
  // A track mesh that none of the fan can reach is left out of every ray.
  std::vector<char>& reachable = impl_->rayReachable;
  reachable.resize(candidates.size());
  for (std::size_t k = 0; k < candidates.size(); ++k)
    reachable[k] = PhysicsQuery::FanMayTouch(from, ends,
                                             *static_cast<btCollisionObject*>(candidates[k]->m_clientObject));
  const btTransform fromPose(btMatrix3x3::getIdentity(), from);
  for (std::size_t i = 0; i < directions.size(); ++i) {
    if (!ends[i]) continue;
    // Each ray has its own sink and callback, so the best fraction of one does not shorten the
    // next.
    PhysicsQuery::Hits sink(filter, true, length);
    PhysicsQuery::RayCallback callback(sink);
    callback.from = from;
    callback.to = *ends[i];
    const btTransform toPose(btMatrix3x3::getIdentity(), callback.to);
    const Segment segment(from, callback.to);
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      btBroadphaseProxy* proxy = candidates[k];
      if (callback.m_closestHitFraction == 0) break;
      // The fan's box also takes in objects that this ray passes by, so the ray is held against
      // the object's own bounds before the costly shape test.
      if (!reachable[k] || !segment.MayCross(*proxy)) continue;
      PhysicsQuery::RayTestObject(fromPose, toPose, *static_cast<btCollisionObject*>(proxy->m_clientObject),
                                  callback);
    }
    out[i] = sink.Nearest();
  }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, QueryTriggers triggers,
                                                 QueryIgnore ignore) {
  if (!ValidRay(origin, direction, maxDistance)) return {};
  SyncForQuery();
  const QueryFilter filter = MakeFilter(mask, triggers, queriesHitTriggers_, ignore);
  PhysicsQuery::Hits sink(filter, false, std::min(maxDistance, MAX_QUERY_DISTANCE));
  CastRay(impl_->broadphase, origin, direction, sink);
  return sink.Sorted();
}

namespace {

std::vector<RaycastHit> Sweep(btCollisionWorld& world, const glm::vec3& origin, float radius,
                              const glm::vec3& direction, float length, const QueryFilter& filter,
                              bool closest) {
  PhysicsQuery::Hits sink(filter, closest, length);
  PhysicsQuery::SweepCallback callback(sink);
  glm::vec3 unit = glm::normalize(direction);
  callback.direction = ToBt(unit);
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
  world.convexSweepTest(&sphere, from, to, callback);
  // With closest set this holds at most one hit, so both sphere casts can share the function.
  return sink.Sorted();
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers) {
  if (!ValidRay(origin, direction, maxDistance) || !std::isfinite(radius) || radius < 0) return std::nullopt;
  // A sphere without a radius is cast as a plain ray.
  if (radius == 0) return Raycast(origin, direction, maxDistance, mask, triggers);
  SyncForQuery();
  std::vector<RaycastHit> hits =
      Sweep(impl_->world, origin, radius, direction, std::min(maxDistance, MAX_QUERY_DISTANCE),
            MakeFilter(mask, triggers, queriesHitTriggers_), true);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const glm::vec3& origin, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    LayerMask mask, QueryTriggers triggers) {
  if (!ValidRay(origin, direction, maxDistance) || !std::isfinite(radius) || radius < 0) return {};
  if (radius == 0) return RaycastAll(origin, direction, maxDistance, mask, triggers);
  SyncForQuery();
  return Sweep(impl_->world, origin, radius, direction, std::min(maxDistance, MAX_QUERY_DISTANCE),
               MakeFilter(mask, triggers, queriesHitTriggers_), false);
}

namespace {

std::vector<Collider*> Overlap(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose,
                               const QueryFilter& filter) {
  // The probe is not added to the world and lives only for this call. It carries no tag, so it
  // cannot be taken for a collider.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  PhysicsQuery::OverlapCallback callback(&probe, filter);
  world.contactTest(&probe, callback);
  std::vector<Collider*> out;
  for (auto& [id, collider] : callback.found)
    out.push_back(collider);
  return out;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0) return {};
  SyncForQuery();
  btSphereShape sphere(radius);
  return Overlap(impl_->world, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)),
                 MakeFilter(mask, triggers, queriesHitTriggers_));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask mask,
                                                QueryTriggers triggers) {
  if (!Finite(center) || !Finite(halfExtents)) return {};
  SyncForQuery();
  // Negative half extents count as positive. The rotation is normalized below, because Bullet's
  // pose expects a unit quaternion.
  btBoxShape box(ToBt(glm::abs(halfExtents)));
  return Overlap(impl_->world, box, MakeTransform(center, glm::normalize(rotation)),
                 MakeFilter(mask, triggers, queriesHitTriggers_));
}

}  // namespace zeno
