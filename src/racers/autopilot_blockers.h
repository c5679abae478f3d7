#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace zeno {

class Prop;
class Track;

// Where the props that stop pawns stand in the way of a pawn on the pipe. For every blocker it keeps,
// per lateral line (unrolled, every LATERAL_STEP across the pipe), the stretch of track distance
// over which a pawn riding that line would touch it at some point of its motion: a swinging door blocks the
// half of the pipe it sweeps and leaves the other half open, a sliding wall blocks the whole width it slides
// over. What stands just past a ramp's lip on the ramp's own lines is flown over, not driven into. Worked out
// once per track; moving props repeat their motion, so their sweep stays true.
class AutopilotBlockers {
 public:
  // A stretch of track distance.
  struct Span {
    float from = 0;
    float to = 0;
  };

  // How close a pawn comes to a blocker before its wall rays find it: the rays leave from this
  // height above the pipe surface and reach this far, with a little to spare for drift.
  static constexpr float PROBE_HEIGHT = 2;
  static constexpr float REACH = 3;
  // A pawn leaving a ramp's lip flies over what stands this far past it on the ramp's width.
  static constexpr float AIR_DISTANCE = 60;
  // Poses sampled over one cycle of a prop's motion.
  static constexpr int POSES_PER_CYCLE = 24;

  // The lines footprints are kept on: every LATERAL_STEP from -MAX_LATERAL to MAX_LATERAL.
  static constexpr float LATERAL_STEP = 1;
  static constexpr float MAX_LATERAL = 32;

  // Every prop of `track` that stops pawns (`pawnBlocker`, or a kinematic body).
  void Build(const Track& track);
  void Clear() {
    blockers_.clear();
    reach_.clear();
  }
  // Whether any blocker stands on the line nearest `lateral` somewhere between two track distances.
  bool Blocked(float lateral, float from, float to) const {
    return Blocked(lateral, from, to, FirstReaching(from));
  }
  // The same, looking only from blocker `first` on: FirstReaching(from) or any earlier one. The lines
  // of one stretch of track share it.
  bool Blocked(float lateral, float from, float to, size_t first) const;
  // The first blocker whose extent, or any before it, reaches as far as `from`: none before it can
  // stand anywhere from `from` on.
  size_t FirstReaching(float from) const;
  // The same, for a `from` no nearer than the one `known` was found for: the search goes on from it.
  size_t FirstReaching(float from, size_t known) const {
    while (known < reach_.size() && reach_[known] < from)
      ++known;
    return known;
  }
  // Whether blocker `first` on starts by `to`: when none does, nothing from there on blocks anything
  // up to `to`, on any line.
  bool AnyStartsBy(size_t first, float to) const {
    return first < blockers_.size() && blockers_[first].extent.from <= to;
  }
  int count() const { return static_cast<int>(blockers_.size()); }

  // What a prop blocks: per line, the track distances where a pawn on it would touch the prop.
  // `frame` places the path frame at track distance `distance` near the prop (world from path).
  static std::vector<std::optional<Span>> Footprint(const Prop& prop, const glm::mat4& frame, float distance,
                                                    const std::vector<float>& lines);
  // The point a pawn's wall rays leave from on an unrolled lateral line, in the cross-section.
  static glm::vec2 ProbePoint(float line);
  // The unrolled lateral line of a cross-section point (lateral, height).
  static float Unrolled(const glm::vec2& point);

 private:
  // Where a ramp throws pawns into the air: its lip's track distance and the lines it spans.
  struct Lip {
    float distance = 0;
    float from = 0;
    float to = 0;
  };
  static std::optional<Lip> LipOf(const Track& track, const Prop& prop);

  struct Blocker {
    // From the first to the last distance any line is blocked.
    Span extent;
    std::vector<std::optional<Span>> lines;
  };
  // By the start of their extent.
  std::vector<Blocker> blockers_;
  // The furthest any blocker up to each one reaches, which never falls along the list.
  std::vector<float> reach_;
};

}  // namespace zeno
