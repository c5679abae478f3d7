/*
 * Plays one-shot race sounds and hands the vehicle's loop volume and pitch to the player's
 * effects, doing nothing when the player has none.
 */
#include "racers/race_sounds.h"

#include "audio/audio.h"
#include "audio/game_sound.h"
#include "platform/audio/audio_source.h"
#include "racers/pawn_effects.h"
#include "racers/player.h"
#include "save/var.h"

namespace zeno {

void RaceSounds::OnCreated() {
  OfferService<RaceSoundRequests>(*this);
  OfferService<TrackSoundRequests>(*this);
}

void RaceSounds::PlaySound(std::string_view sound, const glm::vec3& at, bool positioned) {
  // `at` is ignored here, so no range check applies.
  if (!positioned) {
    Audio::PlayClip(sound);
    return;
  }
  // Too far away, the call ends before a sound group is looked up.
  if (!Var::WithinEffectsRange(at)) return;
  GameSound* played = Audio::PlayClipAt(Audio::FindGroup(sound), at, 1, 1, 1, true, false);
  // Distances can be set only if a sound started and has a source.
  if (played != nullptr && played->source != nullptr)
    played->source->SetDistances(SOUND_MIN_DISTANCE, SOUND_MAX_DISTANCE);
}

void RaceSounds::SetEngineSound(const Player& player, float volume, float pitch) {
  if (player.effects) player.effects->SetEngineSound(volume, pitch);
}

void RaceSounds::SetGroundSound(const Player& player, float volume, float pitch) {
  if (player.effects) player.effects->SetGroundSound(volume, pitch);
}

}  // namespace zeno
