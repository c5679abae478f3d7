#include "track/prop_graphics.h"

namespace zeno {

namespace {

// The field of a prop type, or null for Unique and values without a skin.
template <class Graphics>
auto FieldOf(Graphics& g, Prop::PropType type) -> decltype(&g.box) {
  using Type = Prop::PropType;
  switch (type) {
    case Type::Box:
      return &g.box;
    case Type::Barrel:
      return &g.barrel;
    case Type::RoadBlocker:
      return &g.roadBlocker;
    case Type::Pole:
      return &g.pole;
    case Type::Cone:
      return &g.cone;
    case Type::Water:
      return &g.water;
    case Type::RotatingWall:
      return &g.rotatingWall;
    case Type::RotatingWallOutline:
      return &g.rotatingWallOutline;
    case Type::CrossWall:
      return &g.crossWall;
    case Type::BlockSide:
      return &g.blockSide;
    case Type::BlockCenter:
      return &g.blockCenter;
    case Type::BlockSideSpeed:
      return &g.blockSideSpeed;
    case Type::BlockCenterSpeed:
      return &g.blockCenterSpeed;
    case Type::TrackPieceCenter:
      return &g.trackPieceCenter;
    case Type::TrackPieceSide1:
      return &g.trackPieceSide1;
    case Type::TrackPieceSide2:
      return &g.trackPieceSide2;
    case Type::BlockSideWedge:
      return &g.blockSideWedge;
    case Type::BlockCenterWedge:
      return &g.blockCenterWedge;
    case Type::BlockDoubleWedge:
      return &g.blockDoubleWedge;
    case Type::SpiralTrack:
      return &g.spiralTrack;
    case Type::SpiralTrackSpeed:
      return &g.spiralTrackSpeed;
    case Type::RollingWall:
      return &g.rollingWall;
    case Type::MovingWall:
      return &g.movingWall;
    case Type::QuarterWall:
      return &g.quarterWall;
    case Type::SwingingBall:
      return &g.swingingBall;
    case Type::RampSidePipe:
      return &g.rampSidePipe;
    case Type::RampMidSidePipe:
      return &g.rampMidSidePipe;
    case Type::RampFullPipe:
      return &g.rampFullPipe;
    case Type::RampMidPipe:
      return &g.rampMidPipe;
    case Type::RampMidPipeBasic:
      return &g.rampMidPipeBasic;
    case Type::RampSidePipeBasic:
      return &g.rampSidePipeBasic;
    case Type::RampMidSidePipeBasic:
      return &g.rampMidSidePipeBasic;
    case Type::RampFullPipeBasic:
      return &g.rampFullPipeBasic;
    case Type::Unique:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

const Template* PropGraphics::Field(Prop::PropType type) const {
  const Template* const* field = FieldOf(*this, type);
  return field ? *field : nullptr;
}

const Template* PropGraphics::GetByType(Prop::PropType type, const PropGraphics* defaults) const {
  if (const Template* own = Field(type)) return own;
  return defaults ? defaults->Field(type) : nullptr;
}

bool PropGraphics::Set(Prop::PropType type, const Template* skin) {
  const Template** field = FieldOf(*this, type);
  if (!field) return false;
  *field = skin;
  return true;
}

}  // namespace zeno
