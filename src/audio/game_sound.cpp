/*
 * Keeps an audio source in step with the game: pitch from the time scale, position from a followed
 * object, and an optional end of life once the clip has run its length. Initialize loads the
 * settings and Play starts a clip; the late frame step then refreshes pitch and position. A source
 * assigned beforehand is kept, otherwise the one on the same object is used.
 */
#include "audio/game_sound.h"

#include "audio/audio_group.h"
#include "audio/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace zeno {

void GameSound::TakeOwnSource() {
  if (source == nullptr) source = gameObject().GetComponent<AudioSource>();
}

void GameSound::Initialize(const AudioSettings& settings) {
  TakeOwnSource();
  attachedToTransform.Reset(settings.attachedToTransform);
  localOffset = settings.localOffset;
  offset = settings.offset;
  if (source != nullptr) {
    source->SetClip(settings.audioClip);
    source->SetPitch(settings.pitch);
    // The caller routes it to the group it wants afterwards.
    source->SetOutputAudioMixerGroup(Service<AudioManager>().masterAudioMixerGroup());
  }
  timeScalePitch = settings.timeScalePitch;
  // Comes after the flag is stored, so that when it is set the time scale overrides the pitch from
  // the settings.
  UpdateAudioSourceValues();
}

void GameSound::Play(AudioGroup& group) {
  Play(group.GetClip());
}

void GameSound::Play(const AudioClipRef& clip) {
  TakeOwnSource();
  if (source == nullptr || clip == nullptr) return;
  source->SetClip(clip);
  source->Play();
}

void GameSound::UpdateAudioSourceValues() {
  // The time scale replaces the pitch rather than scaling it.
  if (timeScalePitch && source != nullptr) source->SetPitch(Time::timeScale());
}

void GameSound::OnFirstFrame() {
  TakeOwnSource();
  // Checked only here: setting the flag after the first frame starts no countdown.
  if (destroyAfterPlayed) StartSequence(DestroyWhenPlayed());
  UpdateAudioSourceValues();
}

void GameSound::OnLateFrame() {
  UpdateAudioSourceValues();
  GameObject* followed = attachedToTransform.get();
  if (followed == nullptr) return;
  const Transform& t = followed->transform();
  // localOffset turns with the followed object, offset does not. For an object at (10, 0, 0)
  // turned halfway about y, (0, 0, 2) and (0, 1, 0) place the sound at (10, 1, -2).
  transform().SetPosition(t.position() + t.rotation() * localOffset + offset);
}

Task GameSound::DestroyWhenPlayed() {
  float played = 0;
  for (;;) {
    co_await Wait::EndOfFrame();
    if (source == nullptr || source->clip() == nullptr) break;
    // Looping or a cleared destroyAfterPlayed pauses the count rather than ending the sequence, so
    // it resumes from the time already counted.
    if (source->loop() || !destroyAfterPlayed) continue;
    played += Time::unscaledDeltaTime();
    if (played > source->clip()->length()) break;
  }
  engine().Destroy(gameObject());
}

}  // namespace zeno
