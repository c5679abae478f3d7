/*
 * Tells the main camera, each late frame, whether it sits inside a closed stretch of pipe. The
 * search starts at the player's current piece, finds the piece around the eye, walks back until
 * the entrance lies wholly behind the view and then forward to the last closed piece. The result
 * is an entrance box, boxes along the tube and an exit box, or nothing when one of these steps
 * fails. The camera that was given an enclosure is remembered, so it can be cleared when the main
 * camera changes or this component is disabled.
 */
#include "content/tunnel_enclosure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "content/track_shape_path.h"
#include "platform/math/rotation.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "racers/player.h"
#include "registry/the.h"
#include "track/track_piece.h"
#include "track/track_piece_skin.h"

namespace zeno {
namespace {

// A missing lane counts as not drawn, so callers may pass empty slots.
bool Drawn(const Transform* lane) {
  if (!lane) return false;
  const auto* renderer = lane->gameObject().GetComponent<MeshRenderer>();
  return renderer && renderer->isActiveAndEnabled();
}

// The matrix the piece's pipe strips are drawn with: from the path's space to the world.
glm::mat4 PipeToWorld(const TrackPiece& piece) {
  // Needs the skin and its middle floor lane to exist; Closed and Holds check both before they or
  // their callers get here.
  return piece.trackPieceSkin->normalFloorLanes[TrackPieceSkin::LANE_COUNT / 2]->localToWorldMatrix();
}

// Whether a point in a frame's space (x across, y up from the floor's centre line) lies at least
// `margin` inside the cross-section: a flat floor and ceiling joined by half-circle sides.
bool InsideSection(const glm::vec3& p, float margin) {
  constexpr float B = pipe::BOTTOM_HALF_WIDTH;
  constexpr float R = pipe::SIDE_RADIUS;
  const float x = std::abs(p.x);
  if (x <= B) return p.y > margin && p.y < pipe::HEIGHT - margin;
  // Beyond the flat part, the distance to the centre of the side's circle decides. With a margin
  // of 1, (20, 16) is 13.2 from the centre and inside, while (22.5, 16) is 15.7 away and outside
  // the limit of 15.
  return glm::length(glm::vec2(x - B, p.y - R)) < R - margin;
}

// A box around the ring of the pipe at a frame of a path drawn with `toWorld`.
Bounds RingBox(const glm::mat4& toWorld, const TrackShapePath::Frame& frame) {
  // The pipe is widest at mid height, 6.8 + 16 = 22.8 to each side, so the corners enclose the
  // round walls as well.
  constexpr float HALF_WIDTH = pipe::BOTTOM_HALF_WIDTH + pipe::SIDE_RADIUS;
  Bounds box;
  bool first = true;
  for (float x : {-HALF_WIDTH, HALF_WIDTH})
    for (float y : {0.0f, pipe::HEIGHT}) {
      const glm::vec3 local = frame.position + frame.rotation * glm::vec3(x, y, 0);
      const glm::vec3 world(toWorld * glm::vec4(local, 1));
      // The first corner starts the box at zero size, so the default box has no influence on the
      // result.
      if (first) box = Bounds(world, glm::vec3(0));
      box.Encapsulate(world);
      first = false;
    }
  return box;
}

Bounds RingBox(const TrackPiece& piece, const TrackShapePath::Frame& frame) {
  return RingBox(PipeToWorld(piece), frame);
}

// Boxes around the piece's pipe, a few rings each: the pipe between two rings lies within their
// box, so nothing outside the boxes is inside the pipe or in its walls.
void AddTube(const TrackPiece& piece, Camera::Tube& tube, bool first) {
  constexpr size_t RINGS_PER_BOX = 4;
  const glm::mat4 toWorld = PipeToWorld(piece);
  const std::vector<TrackShapePath::Frame>& frames = TrackShapePath::For(piece.shape).frames();
  // Steps by one less than the rings in a box, so neighbouring boxes share a ring and leave no
  // gap. Nine frames give boxes over rings 0 to 3, 3 to 6 and 6 to 8.
  for (size_t from = 0; from + 1 < frames.size(); from += RINGS_PER_BOX - 1) {
    Bounds box = RingBox(toWorld, frames[from]);
    for (size_t i = from + 1; i < std::min(frames.size(), from + RINGS_PER_BOX); ++i)
      box.Encapsulate(RingBox(toWorld, frames[i]));
    // Only the first box of the first piece starts the whole; later ones just widen it.
    if (first && tube.parts.empty()) tube.whole = box;
    tube.whole.Encapsulate(box);
    tube.parts.push_back(box);
  }
}

// A single corner level with the eye or in front of it is enough to fail.
bool Behind(const Bounds& box, const glm::vec3& eye, const glm::vec3& forward) {
  for (const glm::vec3& corner : box.Corners())
    if (glm::dot(corner - eye, forward) >= 0) return false;
  return true;
}

// Whether the piece's pipe holds the point, `margin` inside its walls and between its ends.
bool Holds(const TrackPiece& piece, const glm::vec3& point, float margin) {
  if (!piece.trackPieceSkin || !piece.trackPieceSkin->normalFloorLanes[TrackPieceSkin::LANE_COUNT / 2])
    return false;
  const std::vector<TrackShapePath::Frame>& frames = TrackShapePath::For(piece.shape).frames();
  if (frames.size() < 2) return false;
  // Taken into the path's space, where the frames and the section's measures apply; the margin
  // counts in those units too.
  const glm::vec3 local(glm::inverse(PipeToWorld(piece)) * glm::vec4(point, 1));
  size_t nearest = 0;
  float best = INFINITY;
  for (size_t i = 0; i < frames.size(); ++i) {
    const float d = glm::distance(frames[i].position, local);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // The section is tested at the nearest ring, not at one interpolated between rings. Along z,
  // only the planes of the first and last ring bound the piece.
  const TrackShapePath::Frame& frame = frames[nearest];
  const glm::vec3 p = glm::inverse(frame.rotation) * (local - frame.position);
  if (nearest == 0 && p.z < 0) return false;
  if (nearest + 1 == frames.size() && p.z > 0) return false;
  return InsideSection(p, margin);
}

}  // namespace

// Each lane of floor and roof must be drawn, as either its normal or its speed strip; one gap
// makes the piece open.
bool TunnelEnclosure::Closed(const TrackPiece& piece) {
  const TrackPieceSkin* skin = piece.trackPieceSkin;
  if (!skin || !skin->normalFloorLanes[TrackPieceSkin::LANE_COUNT / 2] ||
      !piece.gameObject().activeInHierarchy())
    return false;
  for (int i = 0; i < TrackPieceSkin::LANE_COUNT; ++i) {
    const auto lane = static_cast<size_t>(i);
    if (!Drawn(skin->normalFloorLanes[lane]) && !Drawn(skin->speedBoostFloorLanes[lane])) return false;
    if (!Drawn(skin->normalRoofLanes[lane]) && !Drawn(skin->speedBoostRoofLanes[lane])) return false;
  }
  return true;
}

const TrackPiece* TunnelEnclosure::PieceAround(const TrackPiece* near, const glm::vec3& point) {
  if (!near) return nullptr;
  const TrackPiece* previous = near->previousTrackPiece;
  // The order is the order of the search, and the first piece that holds the point wins. It
  // reaches two pieces back but one ahead.
  const std::array<const TrackPiece*, 4> pieces{near, previous, near->nextTrackPiece,
                                                previous ? previous->previousTrackPiece : nullptr};
  for (const TrackPiece* piece : pieces)
    if (piece && Holds(*piece, point, MARGIN)) return piece;
  return nullptr;
}

std::optional<Camera::Enclosure> TunnelEnclosure::Find(const TrackPiece* near, const glm::vec3& eye,
                                                       const glm::vec3& forward) {
  const TrackPiece* around = PieceAround(near, eye);
  if (!around || !Closed(*around)) return std::nullopt;
  const TrackPiece* first = around;
  Bounds entrance = RingBox(*first, TrackShapePath::For(first->shape).frames().front());
  // Walks back while part of the entrance is still level with or ahead of the eye. Meeting an open
  // piece or the start of the track on the way means there is no enclosure.
  for (int i = 0; i < MOST_BEHIND && !Behind(entrance, eye, forward); ++i) {
    const TrackPiece* previous = first->previousTrackPiece;
    if (!previous || !Closed(*previous)) return std::nullopt;
    first = previous;
    entrance = RingBox(*first, TrackShapePath::For(first->shape).frames().front());
  }
  // The loop can also end by reaching its limit, so the entrance is tested once more.
  if (!Behind(entrance, eye, forward)) return std::nullopt;
  Camera::Enclosure enclosure;
  enclosure.entrance = entrance;
  AddTube(*first, enclosure.tube, true);
  const TrackPiece* last = first;
  // Retraces the walk back through the next links, up to the piece around the eye. This relies on
  // the next and previous links of these pieces matching.
  for (int i = 0; last != around && i < MOST_BEHIND; ++i) {
    last = last->nextTrackPiece;
    AddTube(*last, enclosure.tube, false);
  }
  // Pieces ahead are added until the first open one, the end of the track or the limit; the exit
  // is the end ring of the last one added.
  for (int i = 0; i < MOST_AHEAD && last->nextTrackPiece && Closed(*last->nextTrackPiece); ++i) {
    last = last->nextTrackPiece;
    AddTube(*last, enclosure.tube, false);
  }
  enclosure.exit = RingBox(*last, TrackShapePath::For(last->shape).end());
  return enclosure;
}

void TunnelEnclosure::OnCreated() {
  drawn_ = Service<FrameDrawing>().drawsFrames();
}

void TunnelEnclosure::OnLateFrame() {
  if (!drawn_) return;
  Camera* camera = Camera::main();
  // The former camera must lose its enclosure before it is forgotten, or it would keep one that is
  // no longer updated.
  if (camera_ && camera_.get() != camera) camera_->SetEnclosure(std::nullopt);
  camera_.Reset(camera);
  if (!camera) return;
  const Player* player = The::player.get();
  // Without a player there is no piece to start from, so Find returns nothing and the camera's
  // enclosure is cleared.
  const TrackPiece* near = player ? player->currentTrackPiece : nullptr;
  camera->SetEnclosure(Find(near, camera->viewPosition(), camera->viewRotation() * math::FORWARD));
}

void TunnelEnclosure::OnDisabled() {
  if (camera_) camera_->SetEnclosure(std::nullopt);
  camera_.Reset();
}

}  // namespace zeno
