#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class TrackPiece;

// Tells the main camera when it sits in a closed stretch of pipe: every floor and roof lane shown
// on the piece around the camera and on the pieces on from it, up to the first piece with an open
// lane or one switched off. The walls then hide the world outside but for what the stretch's far
// opening shows, and the renderer draws the scenery only there (Camera::SetEnclosure). It only
// reads the race; where frames are not drawn it does nothing.
class TunnelEnclosure : public Component {
 public:
  // How far inside the pipe's walls the camera must be, so that a frame's movement and the near
  // plane never take it through them.
  static constexpr float MARGIN = 1.5f;
  // Pieces looked at behind the camera for an entrance behind the view, and ahead for the exit.
  static constexpr int MOST_BEHIND = 3;
  static constexpr int MOST_AHEAD = 24;

  // Whether every lane of the piece's pipe is drawn: nothing can be seen through its walls.
  static bool Closed(const TrackPiece& piece);
  // The piece among `near` and its neighbours whose pipe holds `point` at least MARGIN inside.
  static const TrackPiece* PieceAround(const TrackPiece* near, const glm::vec3& point);
  // The closed stretch around an eye at `eye` looking along `forward`, `near` being a piece close
  // to it; nothing when the eye is not inside a closed piece or no entrance lies behind it.
  static std::optional<Camera::Enclosure> Find(const TrackPiece* near, const glm::vec3& eye,
                                               const glm::vec3& forward);

 protected:
  void OnCreated() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  Ref<Camera> camera_;
  bool drawn_ = false;
};

}  // namespace zeno
