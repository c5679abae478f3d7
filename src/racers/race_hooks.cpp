/*
 * Routes race calls to whichever implementation is currently plugged in. Each getter tests its
 * installed pointer on every call and otherwise returns a static fallback object, so callers get a
 * reference and need no null check. Four fallbacks inherit the do-nothing defaults, while the
 * track's fallback forwards to the scene's current track. A setter takes effect at the next getter
 * call, so a reference kept from earlier still points at the previous implementation.
 */
#include "racers/race_hooks.h"

#include "platform/scene/game_object.h"
#include "racers/pawn.h"
#include "registry/the.h"
#include "track/path_node.h"
#include "track/track.h"
#include "track/track_piece_finish.h"
#include "track/world.h"

namespace zeno {

namespace {

// The scene's track, reached through the world: the track every race builds.
class SceneTrack : public RaceHooks::Track {
 public:
  std::vector<TrackPiece*> AllTrackPieces() override {
    zeno::Track* track = Current();
    // Returns a copy of the list, so a caller can iterate it while the track's own list changes;
    // the pieces themselves are shared.
    return track ? track->allTrackPieces : std::vector<TrackPiece*>{};
  }
  bool GetPointAtPosition(float position, glm::vec3& point, glm::quat& rotation) override {
    zeno::Track* track = Current();
    // The qualified call runs the base version, which writes origin and identity and returns
    // false; an unqualified call would recurse into this override.
    if (track == nullptr) return RaceHooks::Track::GetPointAtPosition(position, point, rotation);
    const zeno::Track::PointOnTrack found = track->GetPointAtPosition(position);
    point = found.position;
    rotation = found.rotation;
    return true;
  }
  void ShowHiddenOpponent(Pawn& opponent) override {
    if (zeno::Track* track = Current()) track->ShowHiddenOpponent(opponent.gameObject());
  }
  bool IsBonusTrack() override {
    zeno::Track* track = Current();
    return track && track->type == zeno::Track::TrackType::Bonus;
  }
  glm::vec3 FinishCenter() override {
    zeno::Track* track = Current();
    // Any missing link yields the origin, which a caller cannot tell from a finish centred there.
    if (track == nullptr || track->finishPiece == nullptr || track->finishPiece->centerNode == nullptr)
      return glm::vec3(0);
    return track->finishPiece->centerNode->transform().position();
  }

 private:
  // Looked up afresh on each call, so a replaced world or track is picked up without reinstalling
  // anything. The zeno:: prefix is needed because plain Track here names the inherited
  // RaceHooks::Track.
  static zeno::Track* Current() {
    World* world = The::world.get();
    return world ? world->track : nullptr;
  }
};

SceneTrack sceneTrack;

RaceHooks::Hud nullHud;
RaceHooks::Effects nullEffects;
RaceHooks::Opponents nullOpponents;
RaceHooks::Pickups nullPickups;

// Not owned: nothing here deletes them, so an implementation must stay alive until its setter
// receives nullptr or a replacement.
RaceHooks::Hud* installedHud = nullptr;
RaceHooks::Effects* installedEffects = nullptr;
RaceHooks::Opponents* installedOpponents = nullptr;
RaceHooks::Pickups* installedPickups = nullptr;
RaceHooks::Track* installedTrack = nullptr;

}  // namespace

RaceHooks::Hud& RaceHooks::hud() {
  return installedHud != nullptr ? *installedHud : nullHud;
}

RaceHooks::Effects& RaceHooks::effects() {
  return installedEffects != nullptr ? *installedEffects : nullEffects;
}

RaceHooks::Opponents& RaceHooks::opponents() {
  return installedOpponents != nullptr ? *installedOpponents : nullOpponents;
}

RaceHooks::Pickups& RaceHooks::pickups() {
  return installedPickups != nullptr ? *installedPickups : nullPickups;
}

RaceHooks::Track& RaceHooks::track() {
  return installedTrack != nullptr ? *installedTrack : sceneTrack;
}

void RaceHooks::SetHud(Hud* hud) {
  installedHud = hud;
}

void RaceHooks::SetEffects(Effects* effects) {
  installedEffects = effects;
}

void RaceHooks::SetOpponents(Opponents* opponents) {
  installedOpponents = opponents;
}

void RaceHooks::SetPickups(Pickups* pickups) {
  installedPickups = pickups;
}

void RaceHooks::SetTrack(Track* track) {
  installedTrack = track;
}

}  // namespace zeno
