/*
 * Holds the constant table that ties a prop type to its name, skin slot, size and splintering, and
 * answers lookups by type or by name. The order of the rows is checked at compile time, because
 * the lookup by type is a binary search. References and pointers handed out lead into this table,
 * so they stay valid for the whole run and nobody has to free them.
 */
#include "track/prop_type_table.h"

#include <algorithm>
#include <array>

namespace zeno {

namespace {

using Type = Prop::PropType;
using G = PropGraphics;

// The array size is written out, so a new row needs the count raised with it. The skin column is a
// pointer to member, not a template: the same row picks the slot out of whichever PropGraphics it
// is applied to.
constexpr std::array<PropTypeTable::Row, 34> ROWS{{
    {Type::Unique, "Unique", nullptr, {1, 1, 1}, false},
    {Type::Box, "Box", &G::box, {3, 3, 3}, true},
    {Type::Barrel, "Barrel", &G::barrel, {2.4f, 3.2f, 2.4f}, true},
    {Type::RoadBlocker, "RoadBlocker", &G::roadBlocker, {6, 3, 1}, true},
    {Type::Pole, "Pole", &G::pole, {0.8f, 7, 0.8f}, true},
    {Type::Cone, "Cone", &G::cone, {1.6f, 2.2f, 1.6f}, true},
    {Type::RotatingWallOutline, "RotatingWallOutline", &G::rotatingWallOutline, {34, 34, 1}, false},
    {Type::Water, "Water", &G::water, {13.6f, 0.6f, 30}, false},
    {Type::RotatingWall, "RotatingWall", &G::rotatingWall, {26, 16, 1.5f}, false},
    {Type::CrossWall, "CrossWall", &G::crossWall, {26, 16, 1.5f}, false},
    {Type::BlockSide, "BlockSide", &G::blockSide, {6, 4, 6}, false},
    {Type::BlockCenter, "BlockCenter", &G::blockCenter, {10, 4, 8}, false},
    {Type::BlockSideSpeed, "BlockSideSpeed", &G::blockSideSpeed, {6, 3, 10}, false},
    {Type::BlockCenterSpeed, "BlockCenterSpeed", &G::blockCenterSpeed, {10, 3, 12}, false},
    {Type::TrackPieceCenter, "TrackPieceCenter", &G::trackPieceCenter, {12, 1, 30}, false},
    {Type::TrackPieceSide1, "TrackPieceSide1", &G::trackPieceSide1, {8, 1, 24}, false},
    {Type::TrackPieceSide2, "TrackPieceSide2", &G::trackPieceSide2, {8, 1, 24}, false},
    {Type::BlockSideWedge, "BlockSideWedge", &G::blockSideWedge, {6, 3, 8}, false},
    {Type::BlockCenterWedge, "BlockCenterWedge", &G::blockCenterWedge, {10, 3, 10}, false},
    {Type::BlockDoubleWedge, "BlockDoubleWedge", &G::blockDoubleWedge, {10, 3, 16}, false},
    {Type::SpiralTrack, "SpiralTrack", &G::spiralTrack, {46, 46, 2}, false},
    {Type::SpiralTrackSpeed, "SpiralTrackSpeed", &G::spiralTrackSpeed, {46, 46, 2}, false},
    {Type::RollingWall, "RollingWall", &G::rollingWall, {13, 6, 2}, false},
    {Type::MovingWall, "MovingWall", &G::movingWall, {7, 6, 2}, false},
    {Type::QuarterWall, "QuarterWall", &G::quarterWall, {12, 8, 2}, false},
    {Type::SwingingBall, "SwingingBall", &G::swingingBall, {6, 6, 6}, false},
    {Type::RampMidPipeBasic, "RampMidPipeBasic", &G::rampMidPipeBasic, {10, 3, 12}, false},
    {Type::RampSidePipeBasic, "RampSidePipeBasic", &G::rampSidePipeBasic, {8, 3, 10}, false},
    {Type::RampMidSidePipeBasic, "RampMidSidePipeBasic", &G::rampMidSidePipeBasic, {12, 3.5f, 12}, false},
    {Type::RampFullPipeBasic, "RampFullPipeBasic", &G::rampFullPipeBasic, {14, 4, 14}, false},
    {Type::RampMidPipe, "RampMidPipe", &G::rampMidPipe, {12, 5, 16}, false},
    {Type::RampSidePipe, "RampSidePipe", &G::rampSidePipe, {9, 5, 14}, false},
    {Type::RampMidSidePipe, "RampMidSidePipe", &G::rampMidSidePipe, {14, 6, 16}, false},
    {Type::RampFullPipe, "RampFullPipe", &G::rampFullPipe, {14, 8, 20}, false},
}};

// Lookups walk the rows in value order, so a row out of place would hide behind its neighbours.
constexpr bool InValueOrder() {
  // Comparing neighbours is enough to prove the whole table sorted. Equal values fail as well, so
  // a type listed twice stops the build.
  for (std::size_t i = 1; i < ROWS.size(); ++i)
    if (static_cast<int>(ROWS[i - 1].type) >= static_cast<int>(ROWS[i].type)) return false;
  return true;
}
static_assert(InValueOrder(), "prop type rows must follow the order of the type values");

}  // namespace

std::span<const PropTypeTable::Row> PropTypeTable::Rows() {
  return ROWS;
}

const PropTypeTable::Row& PropTypeTable::Of(Prop::PropType type) {
  // Finds the first row whose value isn't below the one asked for. For a value without a row that
  // is the next larger type, or the end of the table.
  auto it = std::lower_bound(ROWS.begin(), ROWS.end(), type, [](const Row& row, Prop::PropType value) {
    return static_cast<int>(row.type) < static_cast<int>(value);
  });
  // Both misses are caught here: the end must not be read, and a row of another type must not pass
  // for a match. Either way the caller gets the front row, so the reference is always valid.
  return it != ROWS.end() && it->type == type ? *it : ROWS.front();
}

const PropTypeTable::Row* PropTypeTable::Named(std::string_view name) {
  // Compares the text and not the pointers, and case counts: "Box" finds its row, "box" gives
  // null.
  for (const Row& row : ROWS)
    if (name == row.name) return &row;
  return nullptr;
}

// Unknown values come out as "Unique", so callers can print the result without a null check.
const char* Prop::TypeName(PropType type) {
  return PropTypeTable::Of(type).name;
}

}  // namespace zeno
