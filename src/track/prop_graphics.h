#pragma once

#include "track/prop.h"

namespace zeno {

class Template;

// One prop skin template per prop type (an environment's set, or the registry's default set).
// Environment exposes it as Environment::PropGraphics.
class PropGraphics {
 public:
  const Template* box = nullptr;
  const Template* barrel = nullptr;
  const Template* roadBlocker = nullptr;
  const Template* pole = nullptr;
  const Template* cone = nullptr;
  const Template* water = nullptr;
  const Template* rotatingWall = nullptr;
  const Template* rotatingWallOutline = nullptr;
  const Template* crossWall = nullptr;
  const Template* blockSide = nullptr;
  const Template* blockCenter = nullptr;
  const Template* blockSideSpeed = nullptr;
  const Template* blockCenterSpeed = nullptr;
  const Template* trackPieceCenter = nullptr;
  const Template* trackPieceSide1 = nullptr;
  const Template* trackPieceSide2 = nullptr;
  const Template* blockSideWedge = nullptr;
  const Template* blockCenterWedge = nullptr;
  const Template* blockDoubleWedge = nullptr;
  const Template* spiralTrack = nullptr;
  const Template* spiralTrackSpeed = nullptr;
  const Template* rollingWall = nullptr;
  const Template* movingWall = nullptr;
  const Template* quarterWall = nullptr;
  const Template* swingingBall = nullptr;
  const Template* rampSidePipe = nullptr;
  const Template* rampMidSidePipe = nullptr;
  const Template* rampFullPipe = nullptr;
  const Template* rampMidPipe = nullptr;
  const Template* rampMidPipeBasic = nullptr;
  const Template* rampSidePipeBasic = nullptr;
  const Template* rampMidSidePipeBasic = nullptr;
  const Template* rampFullPipeBasic = nullptr;

  // The field of that type; null for Unique and unknown values.
  const Template* Field(Prop::PropType type) const;
  // The field of that type, else the same field of `defaults`.
  const Template* GetByType(Prop::PropType type, const PropGraphics* defaults) const;
  // Sets the field of that type; false for Unique and unknown values.
  bool Set(Prop::PropType type, const Template* skin);
};

}  // namespace zeno
