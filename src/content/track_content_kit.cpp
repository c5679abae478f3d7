#include "content/track_content_kit.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "content/content_pack.h"
#include "content/track_prop_kit.h"
#include "content/track_shape_path.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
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
using Seg = TrackPieceSegmentType;
using Kind = TrackPieceContentType;
using Lanes = TrackPieceContentRecord::Lanes;

constexpr float SIDE = 12.8f;  // lateral of the middle of the lower side strips
constexpr float PIECE = 150;   // length of a wide pipe

// Places the parts of one content along the path of its shape. Lateral coordinates are unrolled
// (as pawns measure them), so a part at lateral 20 sits on the right side wall.
class ContentBuilder {
 public:
  ContentBuilder(GameObject& root, TrackShapeType shape)
      : root_(root), path_(TrackShapePath::For(shape)), content_(*root.GetComponent<TrackPieceContent>()) {}

  const TrackShapePath& path() const { return path_; }
  float length() const { return path_.length(); }

  GameObject& Place(const std::string& name, float s, float lateral, float height = 0,
                    Transform* parent = nullptr) {
    GameObject& object = root_.engine().CreateObject(name, &root_.transform());
    TrackShapePath::Frame frame = path_.SurfaceFrame(s, lateral, height);
    object.transform().SetLocalPosition(frame.position);
    object.transform().SetLocalRotation(frame.rotation);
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
  void CoinLine(float s0, float s1, int count, const std::function<float(float)>& lateralAt,
                const std::function<float(float)>& heightAt = nullptr) {
    for (int i = 0; i < count; ++i) {
      float t = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
      Coin(s0 + (s1 - s0) * t, lateralAt(t), heightAt ? heightAt(t) : 1.5f);
    }
  }
  void PowerUp(float s, float lateral) {
    Place("PowerUp", s, lateral, 2).AddComponent<PowerUpObjectSpawner>();
  }
  void Key(float s, float lateral) {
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
    object.AddComponent<BoxCollider>(size, glm::vec3(0, size.y / 2, 0));
    auto& body = object.AddComponent<RigidBody>();
    body.SetMass(type == Type::Cone ? 0.5f : 2);
    Obstacle& obstacle = object.AddComponent<Obstacle>();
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
    bool hanging =
        type == Type::TrackPieceCenter || type == Type::TrackPieceSide1 || type == Type::TrackPieceSide2;
    object.AddComponent<BoxCollider>(size, glm::vec3(0, hanging ? -size.y / 2 : size.y / 2, 0));
    Surface& surface = object.AddComponent<Surface>();
    surface.useAsFloor = true;
    surface.wallCollisions = !hanging;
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
    float climb = std::atan2(size.y, size.z);
    GameObject& deck = root_.engine().CreateObject("Deck", &object.transform());
    deck.transform().SetLocalPosition({0, size.y / 2, 0});
    deck.transform().SetLocalRotation(math::Euler(-glm::degrees(climb), 0, 0));
    deck.AddComponent<BoxCollider>(glm::vec3(size.x, 0.4f, std::hypot(size.y, size.z)));
    JumpRamp& ramp = object.AddComponent<JumpRamp>();
    ramp.type = type;
    ramp.breakable = false;
    Surface& surface = deck.AddComponent<Surface>();
    surface.useAsFloor = true;
    surface.isJumpRamp = true;
    surface.wallCollisions = false;
    GameObject& jump = root_.engine().CreateObject("JumpPoint", &object.transform());
    jump.transform().SetLocalPosition({0, size.y, size.z / 2});
    jump.transform().SetLocalRotation(math::Euler(-glm::degrees(climb), 0, 0));
    ramp.jumpPoint = &jump.transform();
    return ramp;
  }

  // A pool of water across the bottom.
  void Water(float s, float lateral, float length) {
    glm::vec3 size = TrackPropKit::Size(Type::Water);
    GameObject& object = Place("Water", s, lateral);
    object.transform().SetLocalScale({1, 1, length / size.z});
    auto& trigger = object.AddComponent<BoxCollider>(glm::vec3(size.x, 3, size.z), glm::vec3(0, 1.5f, 0));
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
    } else {
      mover.AddComponent<BoxCollider>(
          size, glm::vec3(type == Type::QuarterWall ? size.x / 2 : 0, centred ? 0 : size.y / 2, 0));
    }
    mover.AddComponent<RigidBody>().SetKinematic(true);
    Obstacle& obstacle = mover.AddComponent<Obstacle>();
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

using Layout = std::function<void(ContentBuilder&)>;

struct Definition {
  TrackContentKit::Entry entry;
  Layout layout;
};

Lanes L(Seg a, Seg b, Seg c, Seg d, Seg e) {
  return {a, b, c, d, e};
}
const Lanes ALL_NORMAL = L(Seg::Normal, Seg::Normal, Seg::Normal, Seg::Normal, Seg::Normal);
const Lanes NO_ROOF = L(Seg::Hole, Seg::Hole, Seg::Hole, Seg::Hole, Seg::Hole);

TrackPieceContentRecord Rec(Kind type, Lanes floor = ALL_NORMAL, Lanes roof = NO_ROOF, int trackLength = 1,
                            bool canBeFlipped = true) {
  TrackPieceContentRecord r;
  r.type = type;
  r.floorSegmentTypes = floor;
  r.roofSegmentTypes = roof;
  r.trackLength = trackLength;
  r.canBeFlipped = canBeFlipped;
  return r;
}

float Centre(float) {
  return 0;
}

// Coins following the path of any shape, weaving gently.
Layout PathCoins(int count, float weave) {
  return [count, weave](ContentBuilder& b) {
    float end = b.length() - 10;
    b.CoinLine(10, end, count, [weave](float t) { return weave * std::sin(t * 2 * 3.14159f); });
  };
}

std::vector<Definition> Definitions() {
  const TrackShapeType WIDE = TrackShapeType::WidePipe;
  std::vector<Definition> d;
  auto add = [&](std::string name, TrackPieceContentRecord record, TrackShapeType shape, Layout layout) {
    d.push_back(Definition{TrackContentKit::Entry{std::move(name), record, shape}, std::move(layout)});
  };

  // --- coins
  add("Coins_Line_Center", Rec(Kind::Coins), WIDE, [](ContentBuilder& b) {
    b.CoinLine(20, 130, 12, Centre);
    b.PowerUp(75, 0);
  });
  add("Coins_Line_Left", Rec(Kind::Coins, ALL_NORMAL, NO_ROOF, 1, false), WIDE,
      [](ContentBuilder& b) { b.CoinLine(20, 130, 12, [](float) { return -SIDE; }); });
  add("Coins_Line_Right", Rec(Kind::Coins, ALL_NORMAL, NO_ROOF, 1, false), WIDE,
      [](ContentBuilder& b) { b.CoinLine(20, 130, 12, [](float) { return SIDE; }); });
  add("Coins_Zigzag", Rec(Kind::Coins), WIDE, [](ContentBuilder& b) {
    b.CoinLine(15, 135, 16, [](float t) { return 18 * std::sin(t * 4 * 3.14159f); });
    b.Gem(75, 30);
  });
  add("Coins_Arc", Rec(Kind::Coins), WIDE, [](ContentBuilder& b) {
    // Up the right wall and back: a flip's worth of air for those who ride high.
    b.CoinLine(20, 130, 14, [](float t) { return 8 + 30 * std::sin(t * 3.14159f); });
    b.PowerUp(75, -10);
  });
  add("Coins_Speedway_Long",
      Rec(Kind::Coins, L(Seg::Normal, Seg::SpeedLane, Seg::SpeedLane, Seg::SpeedLane, Seg::Normal), NO_ROOF,
          2),
      WIDE, [](ContentBuilder& b) {
        b.CoinLine(20, 2 * PIECE - 20, 24, [](float t) { return 5 * std::sin(t * 6 * 3.14159f); });
        b.Gem(PIECE, 0, 4);
      });

  // --- obstacles
  add("Obstacles_Barrels", Rec(Kind::Obstacles), WIDE, [](ContentBuilder& b) {
    b.Loose(Type::Barrel, 40, -3);
    b.Loose(Type::Barrel, 42, 4);
    b.Loose(Type::Barrel, 80, 0);
    b.Loose(Type::Box, 110, -SIDE);
    b.Loose(Type::Box, 112, SIDE);
    b.CoinLine(50, 100, 6, [](float) { return -SIDE; });
  });
  add("Obstacles_Gates", Rec(Kind::Obstacles), WIDE, [](ContentBuilder& b) {
    b.Solid(Type::RoadBlocker, 40, -SIDE, true);
    b.Solid(Type::RoadBlocker, 40, SIDE, true);
    b.Solid(Type::BlockCenter, 90, 0);
    b.Loose(Type::Cone, 120, -4);
    b.Loose(Type::Cone, 120, 4);
    b.CoinLine(30, 50, 4, Centre);
    b.PowerUp(100, -SIDE);
  });
  add("Obstacles_Slalom", Rec(Kind::Obstacles), WIDE, [](ContentBuilder& b) {
    for (int i = 0; i < 6; ++i)
      b.Solid(Type::Pole, 25 + 20 * i, i % 2 ? 6.f : -6.f, true);
    b.CoinLine(25, 125, 11, [](float t) { return -6 * std::cos(t * 5 * 3.14159f); });
  });
  add("Obstacles_Walls", Rec(Kind::Obstacles), WIDE, [](ContentBuilder& b) {
    b.Animated(Type::RotatingWall, 40, 0, ObstacleMotion::MotionType::Rotate, {0, 0, 1}, 60, 0, 0, 8);
    b.Band(Type::RotatingWallOutline, 40);
    b.Animated(Type::MovingWall, 85, 0, ObstacleMotion::MotionType::Move, {1, 0, 0}, 0.4f, 6, 0.25f);
    b.Animated(Type::QuarterWall, 120, 0, ObstacleMotion::MotionType::Swing, {0, 1, 0}, 0.3f, 80, 0.5f);
    b.CoinLine(95, 115, 4, Centre);
  });
  add("Obstacles_Crates", Rec(Kind::Obstacles), WIDE, [](ContentBuilder& b) {
    for (int row = 0; row < 3; ++row)
      for (int col = -1; col <= 1; ++col)
        b.Loose(Type::Box, 35 + 35 * row, col * 4.5f + (row % 2) * 2.f);
    b.Solid(Type::BlockSide, 70, 2 * SIDE - 4);
    b.Solid(Type::BlockSide, 70, -(2 * SIDE - 4));
    b.Gem(105, 0, 5);
  });
  add("Obstacles_Rolling", Rec(Kind::Obstacles), WIDE, [](ContentBuilder& b) {
    b.Animated(Type::RollingWall, 60, -3.4f, ObstacleMotion::MotionType::Roll, {0, 0, 1}, 0.35f, 25, 0);
    b.Animated(Type::CrossWall, 115, 0, ObstacleMotion::MotionType::Rotate, {0, 0, 1}, -45, 0, 0, 8);
    b.CoinLine(30, 90, 7, [](float) { return SIDE; });
  });
  add("Obstacles_Swinging", Rec(Kind::Obstacles), WIDE, [](ContentBuilder& b) {
    for (int i = 0; i < 3; ++i)
      b.Animated(Type::SwingingBall, 35 + 40 * i, 0, ObstacleMotion::MotionType::Swing, {0, 0, 1}, 0.35f, 35,
                 0.33f * i, 14);
    b.CoinLine(20, 130, 12, Centre);
  });
  // A tunnel of three pieces: the roof closes over a field of blocks and speed pads.
  add("Obstacles_Tunnel_Long",
      Rec(Kind::Obstacles, ALL_NORMAL, L(Seg::Normal, Seg::Normal, Seg::SpeedLane, Seg::Normal, Seg::Normal),
          3),
      WIDE, [](ContentBuilder& b) {
        for (int i = 0; i < 5; ++i)
          b.Solid(Type::BlockCenter, 60 + 80 * i, i % 2 ? 10.f : -10.f);
        b.Floor(Type::BlockCenterSpeed, 100, 0, 0, true);
        b.Floor(Type::BlockSideSpeed, 260, SIDE, 0, true);
        b.Floor(Type::BlockSideSpeed, 260, -SIDE, 0, true);
        b.CoinLine(30, 3 * PIECE - 30, 30, [](float t) { return 50 * std::sin(t * 3.14159f); });
        b.PowerUp(200, 0);
      });

  // --- ramps
  add("Ramps_Center", Rec(Kind::Ramps), WIDE, [](ContentBuilder& b) {
    b.Ramp(Type::RampMidPipeBasic, 50, 0);
    b.CoinLine(70, 100, 5, Centre, [](float t) { return 4 + 10 * std::sin(t * 3.14159f); });
  });
  add("Ramps_Sides", Rec(Kind::Ramps), WIDE, [](ContentBuilder& b) {
    b.Ramp(Type::RampSidePipeBasic, 45, -SIDE);
    b.Ramp(Type::RampSidePipe, 95, SIDE);
    b.Ramp(Type::RampMidSidePipeBasic, 130, 0);
    b.CoinLine(
        60, 80, 4, [](float) { return -SIDE; }, [](float) { return 8.f; });
  });
  add("Ramps_Double", Rec(Kind::Ramps), WIDE, [](ContentBuilder& b) {
    b.Ramp(Type::RampMidPipe, 30, 0);
    b.Ramp(Type::RampFullPipeBasic, 100, 0);
    b.Solid(Type::BlockCenterWedge, 70, 0);
    b.CoinLine(45, 65, 4, Centre, [](float) { return 12.f; });
    b.Gem(120, 0, 14);
  });

  // --- voids: lanes that are holes
  add("Void_Gap_Small", Rec(Kind::Void, L(Seg::Normal, Seg::Normal, Seg::Hole, Seg::Normal, Seg::Normal)),
      WIDE, [](ContentBuilder& b) {
        b.Floor(Type::TrackPieceCenter, 75, 0, 0);
        b.CoinLine(30, 120, 8, [](float) { return SIDE; });
      });
  add("Void_Gap_Wide", Rec(Kind::Void, L(Seg::Normal, Seg::Hole, Seg::Hole, Seg::Hole, Seg::Normal)), WIDE,
      [](ContentBuilder& b) {
        b.Floor(Type::TrackPieceSide1, 50, -8, 0);
        b.Floor(Type::TrackPieceSide2, 100, 8, 0);
        b.CoinLine(20, 130, 10, [](float t) { return t < 0.5f ? -2 * SIDE + 3 : 2 * SIDE - 3; });
      });
  add("Void_Speed_Lanes",
      Rec(Kind::Void, L(Seg::SpeedLane, Seg::Normal, Seg::Hole, Seg::Normal, Seg::SpeedLane)), WIDE,
      [](ContentBuilder& b) {
        b.CoinLine(20, 130, 12, [](float) { return -2 * SIDE + 2; });
        b.PowerUp(75, 2 * SIDE - 2);
      });
  add("Void_Water", Rec(Kind::Void, L(Seg::Normal, Seg::SpeedLane, Seg::Normal, Seg::SpeedLane, Seg::Normal)),
      WIDE, [](ContentBuilder& b) {
        b.Water(75, 0, 60);
        b.CoinLine(50, 100, 6, Centre, [](float) { return 1.f; });
      });

  // --- big jumps over a broken floor
  add("BigJump_Center", Rec(Kind::BigJump, L(Seg::Normal, Seg::Hole, Seg::Hole, Seg::Hole, Seg::Normal)),
      WIDE, [](ContentBuilder& b) {
        b.Floor(Type::TrackPieceCenter, 20, 0, 0);
        b.Ramp(Type::RampFullPipe, 30, 0);
        b.CoinLine(50, 120, 8, Centre, [](float t) { return 10 + 14 * std::sin(t * 3.14159f); });
      });
  add("BigJump_Coins", Rec(Kind::BigJump, L(Seg::SpeedLane, Seg::Hole, Seg::Hole, Seg::Hole, Seg::SpeedLane)),
      WIDE, [](ContentBuilder& b) {
        b.Floor(Type::TrackPieceCenter, 20, 0, 0);
        b.Ramp(Type::RampMidSidePipe, 30, 0);
        b.CoinLine(50, 130, 12, Centre, [](float t) { return 10 + 18 * std::sin(t * 3.14159f); });
        b.Gem(90, 0, 28);
        b.Floor(Type::BlockDoubleWedge, 140, 2 * SIDE - 6);
      });

  // --- downhills, turns, spirals, loops: coins follow the curve, obstacles sit on it
  add("DownhillS_Coins", Rec(Kind::DownhillS), TrackShapeType::DownhillS, PathCoins(12, 10));
  add("DownhillS_Obstacles", Rec(Kind::DownhillS), TrackShapeType::DownhillS, [](ContentBuilder& b) {
    b.Loose(Type::Barrel, 60, -4);
    b.Loose(Type::Barrel, 90, 5);
    b.Floor(Type::BlockSideWedge, 120, SIDE);
    PathCoins(8, 14)(b);
  });
  add("DownhillM_Coins", Rec(Kind::DownhillM), TrackShapeType::DownhillM, PathCoins(14, 12));
  add("DownhillM_Obstacles",
      Rec(Kind::DownhillM, L(Seg::SpeedLane, Seg::Normal, Seg::Normal, Seg::Normal, Seg::SpeedLane)),
      TrackShapeType::DownhillM, [](ContentBuilder& b) {
        b.Solid(Type::BlockCenter, 80, 0);
        b.Loose(Type::Cone, 120, -6);
        b.Loose(Type::Cone, 130, 6);
        b.CoinLine(40, 160, 10, [](float) { return 2 * SIDE - 2; });
      });
  add("DownhillL_Coins", Rec(Kind::DownhillL), TrackShapeType::DownhillL, PathCoins(18, 16));
  add("DownhillL_Obstacles",
      Rec(Kind::DownhillL, L(Seg::Normal, Seg::SpeedLane, Seg::Normal, Seg::SpeedLane, Seg::Normal)),
      TrackShapeType::DownhillL, [](ContentBuilder& b) {
        for (int i = 0; i < 4; ++i)
          b.Loose(i % 2 ? Type::Box : Type::Barrel, 70 + 45 * i, i % 2 ? 5.f : -5.f);
        b.Ramp(Type::RampMidPipeBasic, 250, 0);
        PathCoins(12, 20)(b);
      });
  add("Turn_Coins", Rec(Kind::Turn), TrackShapeType::Turn, [](ContentBuilder& b) {
    // Riding the outside wall of the bend pays.
    b.CoinLine(20, b.length() - 20, 14, [](float t) { return -10 - 20 * std::sin(t * 3.14159f); });
  });
  add("Turn_Obstacles", Rec(Kind::Turn), TrackShapeType::Turn, [](ContentBuilder& b) {
    b.Solid(Type::RoadBlocker, 60, 0, true);
    b.Loose(Type::Cone, 100, -SIDE);
    b.Loose(Type::Cone, 110, SIDE);
    b.CoinLine(30, 150, 10, [](float) { return -SIDE - 8; });
  });
  add("Spiral_Coins", Rec(Kind::Spiral), TrackShapeType::Spiral, [](ContentBuilder& b) {
    b.Band(Type::SpiralTrack, 15);
    b.Band(Type::SpiralTrackSpeed, b.length() - 15);
    PathCoins(20, 8)(b);
  });
  add("DownhillTurn90_Coins", Rec(Kind::DownhillTurn90), TrackShapeType::DownhillTurn90, PathCoins(12, 14));
  add("DownhillTurn270_Coins", Rec(Kind::DownhillTurn270), TrackShapeType::DownhillTurn270,
      [](ContentBuilder& b) { b.CoinLine(20, b.length() - 20, 24, [](float) { return -SIDE - 6; }); });
  add("DownhillTurn270_Obstacles", Rec(Kind::DownhillTurn270), TrackShapeType::DownhillTurn270,
      [](ContentBuilder& b) {
        for (int i = 0; i < 4; ++i)
          b.Loose(Type::Barrel, 60 + 60 * i, i % 2 ? 4.f : -4.f);
        b.Solid(Type::BlockSide, 150, -2 * SIDE + 4);
        PathCoins(14, 18)(b);
      });
  add("DownhillSpiral_Coins",
      Rec(Kind::DownhillSpiral, L(Seg::Normal, Seg::Normal, Seg::SpeedLane, Seg::Normal, Seg::Normal)),
      TrackShapeType::DownhillSpiral, PathCoins(30, 12));
  add("UphillStraight_Coins", Rec(Kind::UphillStraight), TrackShapeType::UphillStraight, PathCoins(10, 0));
  add("UphillStraight_Obstacles",
      Rec(Kind::UphillStraight,
          L(Seg::SpeedLane, Seg::SpeedLane, Seg::Normal, Seg::SpeedLane, Seg::SpeedLane)),
      TrackShapeType::UphillStraight, [](ContentBuilder& b) {
        b.Loose(Type::Box, 60, 0);
        b.Loose(Type::Box, 100, 3);
        b.Floor(Type::BlockCenterSpeed, 130, 0, 0, true);
        PathCoins(8, 12)(b);
      });
  add("UphillTurn_Coins", Rec(Kind::UphillTurn), TrackShapeType::UphillTurn, PathCoins(12, 10));
  add("DeathLoop_Coins", Rec(Kind::DeathLoop, ALL_NORMAL, NO_ROOF, 1, false), TrackShapeType::DeathLoop,
      [](ContentBuilder& b) { b.CoinLine(30, b.length() - 30, 28, Centre); });

  // --- finish line: drawn from the finish sets as `Obstacles` contents
  add("Finish_Coins", Rec(Kind::Obstacles, ALL_NORMAL, NO_ROOF, 1, false), TrackShapeType::Finish,
      [](ContentBuilder& b) {
        for (int row = 0; row < 4; ++row)
          b.CoinLine(55 + 15 * row, 55 + 15 * row, 1, Centre);
        b.CoinLine(60, 110, 6, [](float) { return -SIDE; });
        b.CoinLine(60, 110, 6, [](float) { return SIDE; });
      });
  add("Finish_Gems", Rec(Kind::Obstacles, ALL_NORMAL, NO_ROOF, 1, false), TrackShapeType::Finish,
      [](ContentBuilder& b) {
        for (int i = 0; i < 5; ++i)
          b.Gem(60 + 12 * i, (i - 2) * 5.f);
      });
  add("Finish_Keys", Rec(Kind::Obstacles, ALL_NORMAL, NO_ROOF, 1, false), TrackShapeType::Finish,
      [](ContentBuilder& b) {
        b.Key(70, -SIDE);
        b.Key(80, 0);
        b.Key(90, SIDE);
        b.CoinLine(60, 110, 6, Centre);
      });
  return d;
}

const std::vector<Definition>& AllDefinitions() {
  static const std::vector<Definition> all = Definitions();
  return all;
}

}  // namespace

const std::vector<TrackContentKit::Entry>& TrackContentKit::Entries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> list;
    for (const Definition& d : AllDefinitions())
      list.push_back(d.entry);
    return list;
  }();
  return entries;
}

void TrackContentKit::Register(ContentPack& pack) {
  for (const Definition& definition : AllDefinitions()) {
    const Definition* def = &definition;
    pack.RegisterTemplate(ContentPack::Category::TrackPieceContent,
                          Template(
                              def->entry.name,
                              [def](GameObject& root) {
                                root.AddComponent<TrackPieceContent>().Apply(def->entry.record);
                                ContentBuilder builder(root, def->entry.shape);
                                def->layout(builder);
                                root.GetComponent<TrackPieceContent>()->CollectParts();
                              },
                              def->entry.record));
  }
}

}  // namespace zeno
