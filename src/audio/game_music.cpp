/*
 * Plays music through one looping, non-spatial audio source on its own game object. PrepareLoop
 * chooses the clip and mixer group but leaves starting to Play, so a caller prepares first. The
 * race start sound goes through Audio and its pool instead, which leaves the loop's clip alone.
 */
#include "audio/game_music.h"

#include "audio/audio.h"
#include "audio/audio_group.h"
#include "audio/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "registry/resource_manager.h"
#include "registry/the.h"

namespace zeno {

void GameMusic::OnCreated() {
  Source();
  OfferService<GameAudio>(*this);
}

// Finds or adds the source on first use and configures it only then, so callers get a looping
// source even before OnCreated has run.
AudioSource& GameMusic::Source() {
  if (source_ == nullptr) {
    source_ = gameObject().GetComponent<AudioSource>();
    if (source_ == nullptr) source_ = &gameObject().AddComponent<AudioSource>();
    source_->SetLoop(true);
    source_->SetSpatialBlend(0);
  }
  return *source_;
}

float GameMusic::Volume() const {
  return source_ ? source_->volume() : 0.0f;
}

void GameMusic::SetVolume(float volume) {
  Source().SetVolume(volume);
}

bool GameMusic::IsPlaying() const {
  return source_ && source_->isPlaying();
}

void GameMusic::Play() {
  Source().Play();
}

void GameMusic::Stop() {
  Source().Stop();
}

bool GameMusic::PrepareLoop(bool bonusLoop) {
  ResourceManager* resources = The::resources.get();
  if (resources == nullptr) return false;
  AudioGroup* group = (bonusLoop ? resources->sounds.bonusTrackLoop : resources->sounds.mainMenuLoop).get();
  if (group == nullptr) return false;
  AudioSource& source = Source();
  source.SetOutputAudioMixerGroup(group->mixerAttach ? group->mixerAttach
                                                     : Service<AudioManager>().musicAudioMixerGroup());
  // A group whose entry is empty sets a null clip and still returns true; false means only that
  // the registry or the group is missing.
  source.SetClip(group->GetClip());
  return true;
}

void GameMusic::PlayRaceStart() {
  ResourceManager* resources = The::resources.get();
  if (resources != nullptr) Audio::PlayClip(resources->sounds.raceStart.get(), 1, 1, false);
}

}  // namespace zeno
