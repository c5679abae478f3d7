/*
 * Turns content layouts into templates that build the parts of a track piece on a root object.
 * Register copies each layout into a function handed to its template; when that function runs, it
 * adds the TrackPieceContent, applies the record, places the parts in layout order through a
 * ContentBuilder and collects them last. PlacePart picks the builder call for a part's kind, and
 * the builder turns a distance along the path, a lateral and a height into a pose. The layouts of
 * the assets folder sit in one static list, which Entries and the one-argument Register share.
 */
#include "content/track_content_kit.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>

#include "content/content_pack.h"
#include "content/track_content_layout.h"
#include "content/track_prop_kit.h"
#include "content/track_shape_path.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/services/asset_folder.h"
#include "track/jump_ramp.h"
#include "track/liquid.h"
#include "track/object_spawner.h"
#include "track/obstacle.h"
#include "track/obstacle_animator.h"
#include "track/obstacle_motion.h"
#include "track/track_piece_content.h"

namespace zeno {

namespace {

using Type = Prop::PropType;

// The thickness of a turning wall's arms, as a part of its body's height (the skins in
// prop_skins.json draw them so).
constexpr float ROTATING_ARM_THICKNESS = 0.25f;

// Places the parts of one content along the path of its shape. Lateral coordinates are unrolled
// (as pawns measure them), so a part at lateral 20 sits on the right side wall.
class ContentBuilder {
 public:
  // The root must already carry its TrackPieceContent, because the component is looked up and
  // dereferenced here. Path and content are held by reference, so a builder must not outlive
  // either.
  ContentBuilder(GameObject& root, TrackShapeType shape)
      : root_(root), path_(TrackShapePath::For(shape)), content_(*root.GetComponent<TrackPieceContent>()) {}

  const TrackShapePath& path() const { return path_; }
  float length() const { return path_.length(); }

  // The other placing methods all come through here, directly or by way of Coin, so their
  // colliders and children can count on an origin that lies on the pipe's surface, raised by
  // `height`.
  GameObject& Place(const std::string& name, float s, float lateral, float height = 0,
                    Transform* parent = nullptr) {
    GameObject& object = root_.engine().CreateObject(name, &root_.transform());
    TrackShapePath::Frame frame = path_.SurfaceFrame(s, lateral, height);
    object.transform().SetLocalPosition(frame.position);
    object.transform().SetLocalRotation(frame.rotation);
    // The frame is relative to the root, so the pose is set while the root is still the parent and
    // the new parent comes last.
    if (parent) object.transform().SetParent(parent, true);
    return object;
  }

  void Coin(float s, float lateral, float height = 1.5f) {
    Place("Coin", s, lateral, height).AddComponent<CurrencyObjectSpawner>().currencyType =
        CurrencyObjectSpawner::SpawnCurrencyType::Coin;
  }
  void Gem(float s, float lateral, float height = 1.5f) {
    Place("Gem", s, lateral, height).AddComponent<CurrencyObjectSpawner>().currencyType =
        CurrencyObjectSpawner::SpawnCurrencyType::Gem;
  }
  // Spreads the coins evenly with one on each end: from 10 to 30 with 5 coins, t is 0, 0.25, 0.5,
  // 0.75 and 1, and the coins lie at 10, 15, 20, 25 and 30. `lateralAt` must be callable;
  // `heightAt` may be left out.
  void CoinLine(float s0, float s1, int count, const std::function<float(float)>& lateralAt,
                const std::function<float(float)>& heightAt = nullptr) {
    for (int i = 0; i < count; ++i) {
      // A single coin takes t = 0 and lies at s0; dividing by count - 1 would be 0 / 0 there.
      float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
      Coin(s0 + (s1 - s0) * t, lateralAt(t), heightAt ? heightAt(t) : 1.5f);
    }
  }
  void PowerUp(float s, float lateral) {
    Place("PowerUp", s, lateral, 2).AddComponent<PowerUpObjectSpawner>();
  }
  void Key(float s, float lateral) {
    // The group object is made with the first key and shared by the later ones, so keySpawners
    // stays as it was on a content without keys.
    if (!content_.keySpawners)
      content_.keySpawners = &root_.engine().CreateObject("KeySpawners", &root_.transform());
    Place("Key", s, lateral, 2, &content_.keySpawners->transform())
        .AddComponent<KeyObjectSpawner>()
        .position = s;
  }

  // A loose prop that pawns knock away (barrels, boxes, cones).
  Prop& Loose(Type type, float s, float lateral) {
    glm::vec3 size = TrackPropKit::Size(type);
    GameObject& object = Place(Prop::TypeName(type), s, lateral);
    // The origin is at the prop's foot, so the box is raised by half its height to stand on the
    // surface instead of sinking halfway into it.
    object.AddComponent<BoxCollider>(size, glm::vec3(0, size.y / 2, 0));
    auto& body = object.AddComponent<RigidBody>();
    body.SetMass(type == Type::Cone ? 0.5f : 2);
    Obstacle& obstacle = object.AddComponent<Obstacle>();
    // Here the full width counts, while Solid takes half of it: a prop 4 wide gets a radius of 6
    // when loose and 5 when solid.
    obstacle.avoidanceRadius = std::max(size.x, size.z) + 2;
    obstacle.position = s;
    Prop& prop = object.AddComponent<Prop>();
    prop.type = type;
    prop.body = &body;
    prop.randomYRotation = type != Type::Cone;
    return prop;
  }

  // A solid obstacle that stops and bounces pawns.
  Prop& Solid(Type type, float s, float lateral, bool breakable = false) {
    glm::vec3 size = TrackPropKit::Size(type);
    GameObject& object = Place(Prop::TypeName(type), s, lateral);
    object.AddComponent<BoxCollider>(size, glm::vec3(0, size.y / 2, 0));
    Obstacle& obstacle = object.AddComponent<Obstacle>();
    obstacle.avoidanceRadius = std::max(size.x, size.z) / 2 + 3;
    // The sideways push goes against the sign of the lateral, back towards lateral 0: a prop at 4
    // gets x = -6 and one at -4 gets 6. A prop at exactly 0 counts as being on the positive side.
    // The avoidance direction below follows the same rule and should change together with this
    // one.
    obstacle.addedBounceVelocity = glm::vec3(lateral >= 0 ? -6 : 6, 0, -10);
    obstacle.preferredAvoidanceDirection = glm::vec3(lateral >= 0 ? -1 : 1, 0, 0);
    obstacle.position = s;
    Prop& prop = object.AddComponent<Prop>();
    prop.type = type;
    prop.breakable = breakable;
    prop.pawnBlocker = true;
    prop.shakeCameraOnBreak = breakable;
    return prop;
  }

  // A drivable floor object (platforms, wedges, speed blocks).
  Prop& Floor(Type type, float s, float lateral, float height = 0, bool speed = false) {
    glm::vec3 size = TrackPropKit::Size(type);
    GameObject& object = Place(Prop::TypeName(type), s, lateral, height);
    // These pieces reach down from their origin, so the top of their box is level with the placed
    // height. The other types stand on it and are driven on at `height` plus their own height.
    bool hanging =
        type == Type::TrackPieceCenter || type == Type::TrackPieceSide1 || type == Type::TrackPieceSide2;
    object.AddComponent<BoxCollider>(size, glm::vec3(0, hanging ? -size.y / 2 : size.y / 2, 0));
    Surface& surface = object.AddComponent<Surface>();
    surface.useAsFloor = true;
    surface.wallCollisions = !hanging;
    // Without `speed` the surface keeps the type it was created with.
    if (speed) surface.type = Surface::SurfaceType::SpeedBoost;
    Prop& prop = object.AddComponent<Prop>();
    prop.type = type;
    prop.breakable = false;
    return prop;
  }

  // A ramp rising over its length; pawns leave it at its jump point with the ramp's climb.
  JumpRamp& Ramp(Type type, float s, float lateral) {
    glm::vec3 size = TrackPropKit::Size(type);
    GameObject& object = Place(Prop::TypeName(type), s, lateral);
    // The slope follows from the prop's size. A ramp 3 high and 4 long climbs about 36.9 degrees,
    // its deck is hypot(3, 4) = 5 long with its middle at height 1.5, and the jump point sits at
    // height 3, 2 ahead of the origin.
    float climb = std::atan2(size.y, size.z);
    // The tilted collider needs an object of its own, so that the ramp's root stays level and the
    // jump point can be given in untilted coordinates.
    GameObject& deck = root_.engine().CreateObject("Deck", &object.transform());
    deck.transform().SetLocalPosition({0, size.y / 2, 0});
    deck.transform().SetLocalRotation(math::Euler(-glm::degrees(climb), 0, 0));
    deck.AddComponent<BoxCollider>(glm::vec3(size.x, 0.4f, std::hypot(size.y, size.z)));
    // JumpRamp carries the type and breakable fields itself, so no separate Prop is added as in
    // the other methods.
    JumpRamp& ramp = object.AddComponent<JumpRamp>();
    ramp.type = type;
    ramp.breakable = false;
    // The surface belongs on the deck, next to the collider that pawns touch, and not on the root,
    // which has no collider.
    Surface& surface = deck.AddComponent<Surface>();
    surface.useAsFloor = true;
    surface.isJumpRamp = true;
    surface.wallCollisions = false;
    GameObject& jump = root_.engine().CreateObject("JumpPoint", &object.transform());
    jump.transform().SetLocalPosition({0, size.y, size.z / 2});
    // The jump point has the same pitch as the deck, which gives it the direction of the climb.
    jump.transform().SetLocalRotation(math::Euler(-glm::degrees(climb), 0, 0));
    ramp.jumpPoint = &jump.transform();
    return ramp;
  }

  // A pool of water across the bottom.
  void Water(float s, float lateral, float length) {
    glm::vec3 size = TrackPropKit::Size(Type::Water);
    GameObject& object = Place("Water", s, lateral);
    // Only the length is stretched: a prop 10 long and a pool of 25 give a z scale of 2.5. The
    // trigger below is therefore given in the prop's unscaled size. Layouts reject lengths that
    // are not above zero.
    object.transform().SetLocalScale({1, 1, length / size.z});
    auto& trigger = object.AddComponent<BoxCollider>(glm::vec3(size.x, 3, size.z), glm::vec3(0, 1.5f, 0));
    // As a trigger the box reports pawns instead of stopping them; it reaches from the surface to
    // 3 above it.
    trigger.SetTrigger(true);
    object.AddComponent<Liquid>().isGround = false;
    Prop& prop = object.AddComponent<Prop>();
    prop.type = Type::Water;
    prop.breakable = false;
  }

  // An obstacle moving by its motion; `offset` puts neighbours out of phase.
  Prop& Animated(Type type, float s, float lateral, ObstacleMotion::MotionType motion, glm::vec3 axis,
                 float speed, float amplitude, float offset, float height = 0) {
    glm::vec3 size = TrackPropKit::Size(type);
    // Two objects share the work: the anchor keeps the place on the path and holds the animator,
    // while the mover below it carries the motion, collider and obstacle, so the motion can work
    // from the mover's own origin.
    GameObject& anchor = Place(std::string(Prop::TypeName(type)) + "Anchor", s, lateral, height);
    auto& animator = anchor.AddComponent<ObstacleAnimator>();
    animator.animationOffset = offset;
    GameObject& mover = root_.engine().CreateObject(Prop::TypeName(type), &anchor.transform());
    auto& m = mover.AddComponent<ObstacleMotion>();
    m.type = motion;
    m.axis = axis;
    m.speed = speed;
    m.amplitude = amplitude;
    animator.animator = &m;
    bool centred = type == Type::RotatingWall || type == Type::CrossWall || type == Type::SwingingBall;
    if (type == Type::SwingingBall) {
      mover.AddComponent<SphereCollider>(size.x / 2);
    } else if (type == Type::RotatingWall || type == Type::CrossWall) {
      // A turning wall stops pawns where its arms are drawn and lets them through between the arms:
      // a solid slab the size of its turn would hold the centre of the pipe shut at every angle.
      const float arm = ROTATING_ARM_THICKNESS * size.y;
      mover.AddComponent<BoxCollider>(glm::vec3(size.x, arm, size.z));
      // The second bar is the first one with width and height swapped. For a size of 16 x 16 x 2
      // the arm is 4 thick, so the bars are 16 x 4 x 2 and 4 x 16 x 2, crossing at the origin.
      if (type == Type::CrossWall) mover.AddComponent<BoxCollider>(glm::vec3(arm, size.x, size.z));
    } else {
      // A quarter wall has its box on one side of the origin, so one 6 wide covers x from 0 to 6;
      // the other types handled here are centred on x. Both kinds stand on the origin.
      mover.AddComponent<BoxCollider>(
          size, glm::vec3(type == Type::QuarterWall ? size.x / 2 : 0, centred ? 0 : size.y / 2, 0));
    }
    // Kinematic, so that the motion alone moves the obstacle and hits from pawns do not push it
    // off its course.
    mover.AddComponent<RigidBody>().SetKinematic(true);
    Obstacle& obstacle = mover.AddComponent<Obstacle>();
    // A fixed radius instead of one taken from the prop's size as in Solid.
    obstacle.avoidanceRadius = 8;
    obstacle.addedBounceVelocity = glm::vec3(0, 0, -15);
    obstacle.position = s;
    Prop& prop = mover.AddComponent<Prop>();
    prop.type = type;
    prop.breakable = false;
    prop.pawnBlocker = true;
    return prop;
  }

  // A decorative band around the pipe (spiral markers, wall outlines).
  void Band(Type type, float s) {
    // A band goes round the whole pipe, so it has no lateral to choose, and it gets no collider:
    // pawns pass through it.
    GameObject& object = Place(Prop::TypeName(type), s, 0, 0);
    Prop& prop = object.AddComponent<Prop>();
    prop.type = type;
    prop.breakable = false;
  }

 private:
  GameObject& root_;
  const TrackShapePath& path_;
  TrackPieceContent& content_;
};

using Layout = TrackContentLayout;
using Kind = Layout::Kind;

// The half-turn the layouts were drawn with; kept so every coin stays where it always was.
constexpr float HALF_TURN = 3.14159f;

// `waves` counts half waves: with 1 a sine rises from 0 to the amplitude at t = 0.5 and returns to
// 0, and with 2 it makes a full cycle. Any shape but Cosine is drawn as a sine, so Along has to
// sort out None first.
float Swing(Layout::WaveShape shape, const Layout::Wave& wave, float t) {
  float angle = t * wave.waves * HALF_TURN;
  return wave.amplitude * (shape == Layout::WaveShape::Cosine ? std::cos(angle) : std::sin(angle));
}

// A coin line's value at t: the base, plus its wave when it has one.
float Along(float base, Layout::WaveShape shape, const Layout::Wave& wave, float t) {
  if (shape == Layout::WaveShape::None) return base;
  float swing = Swing(shape, wave, t);
  // A wave about zero stays exactly the wave, signed zeros and all.
  return base == 0 ? swing : base + swing;
}

// NaN marks a height that the layout does not give, which keeps 0 free as a real height.
float HeightOr(const Layout::Part& part, float fallback) {
  return std::isnan(part.height) ? fallback : part.height;
}

// On a path 100 long, s = 10 from the end is 90, so one layout value fits whatever the length of
// the shape.
float Distance(const ContentBuilder& b, float s, bool fromEnd) {
  return fromEnd ? b.length() - s : s;
}

void PlaceCoinLine(ContentBuilder& b, const Layout::Placed& placed) {
  const Layout::Part& p = placed.data;
  float height = HeightOr(p, 1.5f);
  // Only the far end can be measured from the end of the piece; `from` counts from its start. The
  // functions capture locals by reference, which holds because CoinLine calls them before it
  // returns.
  b.CoinLine(
      p.from, Distance(b, p.to, p.toFromEnd), p.count,
      [&](float t) {
        // From switchAt on, the line jumps to a fixed lateral and the weave no longer counts. With
        // 5 coins and switchAt 0.5, the first two follow the weave and the last three lie at
        // switchTo. NaN means no switch; the height keeps following its rise either way.
        if (!std::isnan(p.switchAt) && t >= p.switchAt) return p.switchTo;
        return Along(p.lateral, placed.weave, p.weave, t);
      },
      [&](float t) { return Along(height, placed.rise, p.rise, t); });
}

// Relies on the checks made when the layout was resolved: `prop` is set for the kinds that pass it
// on, and the axis of an animated part has three numbers. A new kind needs a case here as well as
// a row in the layout's name table.
void PlacePart(ContentBuilder& b, const Layout::Placed& placed) {
  const Layout::Part& p = placed.data;
  float s = Distance(b, p.s, p.fromEnd);
  switch (placed.kind) {
    case Kind::Coin:
      b.Coin(s, p.lateral, HeightOr(p, 1.5f));
      return;
    case Kind::Gem:
      b.Gem(s, p.lateral, HeightOr(p, 1.5f));
      return;
    case Kind::CoinLine:
      PlaceCoinLine(b, placed);
      return;
    case Kind::PowerUp:
      b.PowerUp(s, p.lateral);
      return;
    case Kind::Key:
      b.Key(s, p.lateral);
      return;
    case Kind::Loose:
      b.Loose(placed.prop, s, p.lateral);
      return;
    case Kind::Solid:
      b.Solid(placed.prop, s, p.lateral, p.breakable);
      return;
    case Kind::Floor:
      b.Floor(placed.prop, s, p.lateral, HeightOr(p, 0), p.speedBoost);
      return;
    case Kind::Ramp:
      b.Ramp(placed.prop, s, p.lateral);
      return;
    case Kind::Water:
      b.Water(s, p.lateral, p.length);
      return;
    case Kind::Animated:
      b.Animated(placed.prop, s, p.lateral, placed.motion, glm::vec3(p.axis[0], p.axis[1], p.axis[2]),
                 p.speed, p.amplitude, p.offset, HeightOr(p, 0));
      return;
    case Kind::Band:
      b.Band(placed.prop, s);
      return;
  }
}

// Read once per process; a file that cannot be read is tried again by the next pack.
const std::vector<Layout>& Layouts() {
  static std::vector<Layout> layouts;
  static bool loaded = false;
  if (!loaded) {
    // A failed read leaves `loaded` false and gives the caller an empty list. A file that opens
    // but yields no usable content still counts as loaded.
    if (auto read = Layout::Read(assets::AssetPath(Layout::FILE))) {
      layouts = std::move(*read);
      loaded = true;
    }
  }
  return layouts;
}

}  // namespace

const std::vector<TrackContentKit::Entry>& TrackContentKit::Entries() {
  static std::vector<Entry> entries;
  // Filled from the layouts on first use. An empty list is not taken as final, so a call after a
  // failed read tries again.
  if (entries.empty())
    for (const Layout& layout : Layouts())
      entries.push_back(layout.entry);
  return entries;
}

void TrackContentKit::Register(ContentPack& pack) {
  Register(pack, Layouts());
}

void TrackContentKit::Register(ContentPack& pack, const std::vector<TrackContentLayout>& layouts) {
  for (const Layout& layout : layouts) {
    // The function below shares ownership of this copy, so the caller's vector may go away, and
    // copies of the function do not copy the layout.
    auto def = std::make_shared<const Layout>(layout);
    pack.RegisterTemplate(ContentPack::Category::TrackPieceContent,
                          Template(
                              def->entry.name,
                              [def](GameObject& root) {
                                // Has to come before the builder, whose constructor looks this
                                // component up.
                                root.AddComponent<TrackPieceContent>().Apply(def->entry.record);
                                ContentBuilder builder(root, def->entry.shape);
                                for (const Layout::Placed& part : def->parts)
                                  PlacePart(builder, part);
                                // Runs after the last part is placed; parts added later would not
                                // be there to collect.
                                root.GetComponent<TrackPieceContent>()->CollectParts();
                              },
                              def->entry.record));
  }
}

}  // namespace zeno
