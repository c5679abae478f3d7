/*
 * Turns the different ways of asking for a sound into one request to the scene's audio pool. The
 * public overloads first settle on a clip, by name, from a group or from a random group of
 * several, and then meet in Play, which combines the group's factors with the caller's and picks
 * the mixer output. A step that finds nothing to play returns null, so callers must expect that.
 * The sound and music switches keep no state here; they invert the mute flags of AudioManager.
 */
#include "audio/audio.h"

#include "audio/audio_group.h"
#include "audio/audio_manager.h"
#include "audio/pooled_sound_source.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/engine.h"
#include "platform/time/time.h"
#include "registry/resource_manager.h"
#include "registry/the.h"

namespace zeno {

bool Audio::SoundEnabled() {
  return !AudioManager::MuteSound();
}
void Audio::SetSoundEnabled(bool enabled) {
  AudioManager::SetMuteSound(!enabled);
}
bool Audio::MusicEnabled() {
  return !AudioManager::MuteMusic();
}
void Audio::SetMusicEnabled(bool enabled) {
  AudioManager::SetMuteMusic(!enabled);
}

AudioGroup* Audio::FindGroup(std::string_view groupName) {
  ResourceManager* resources = The::resources.get();
  if (resources == nullptr || groupName.empty()) return nullptr;
  return resources->sounds.Find(groupName);
}

GameSound* Audio::Play(const AudioClipRef& clip, AudioGroup* group, const glm::vec3& pos, float vol,
                       float spacBl, float pitch, bool useTimeScale, bool loop) {
  if (clip == nullptr || !Engine::HasCurrent()) return nullptr;
  SceneContext& context = Engine::Current().context();
  PooledSoundSource* pool = context.Find<PooledSoundSource>();
  if (pool == nullptr) {
    log::Error("Object Pooling script is not present in the scene!");
    return nullptr;
  }
  PooledSoundSource::Request request;
  request.clip = clip;
  request.position = pos;
  request.spatialBlend = spacBl;
  request.loop = loop;
  request.useTimeScale = useTimeScale;
  // StreakPitch also advances the group's streak, so it must run just once per play, and only
  // after the pool check. With streakSteps at least 1, a second play within 0.6 seconds gives
  // 2^(2/12), about 1.12, times both pitches. Unscaled time keeps slow motion from stretching that
  // interval.
  request.pitch = (group ? group->pitch * group->StreakPitch(Time::unscaledTime()) : 1.0f) * pitch;
  request.volume = (group ? group->volume : 1.0f) * vol;
  const AudioMixerGroup* output = group ? group->mixerAttach : nullptr;
  request.output = output ? output : context.Get<AudioManager>().soundAudioMixerGroup();
  return pool->PlayPooled(request);
}

GameSound* Audio::PlayClip(AudioGroup* group, float vol, float pitch, bool loop) {
  // A group's default list holds one empty entry, which passes this check and is stopped by the
  // null clip test in Play.
  if (group == nullptr || group->clipList.empty()) return nullptr;
  return Play(group->GetClip(), group, glm::vec3(0), vol, 0, pitch, false, loop);
}

GameSound* Audio::PlayClip(const AudioClipRef& clip, float vol, float pitch, bool loop) {
  return Play(clip, nullptr, glm::vec3(0), vol, 0, pitch, false, loop);
}

GameSound* Audio::PlayClip(const std::vector<AudioGroup*>& groups, float vol, float pitch, bool loop) {
  if (groups.empty()) return nullptr;
  // The fixed seed repeats the same draws in each run, and a stream of its own leaves other random
  // numbers untouched. A null entry that is picked plays nothing.
  static RandomStream pick(0xC11Fu);
  return PlayClip(groups[static_cast<std::size_t>(pick.Range(0, static_cast<int>(groups.size())))], vol,
                  pitch, loop);
}

GameSound* Audio::PlayClip(std::string_view groupName, float vol, float pitch, bool loop) {
  return PlayClip(FindGroup(groupName), vol, pitch, loop);
}

GameSound* Audio::PlayClipAt(AudioGroup* group, const glm::vec3& pos, float vol, float spacBl, float pitch,
                             bool useTimeScale, bool loop) {
  if (group == nullptr || group->clipList.empty()) return nullptr;
  // The clip is chosen before Play checks for a pool, so a RandomNotLast group with several clips
  // remembers it even when nothing sounds.
  return Play(group->GetClip(), group, pos, vol, spacBl, pitch, useTimeScale, loop);
}

GameSound* Audio::PlayClipAt(const AudioClipRef& clip, const glm::vec3& pos, float vol, float spacBl,
                             float pitch, bool useTimeScale, bool loop) {
  return Play(clip, nullptr, pos, vol, spacBl, pitch, useTimeScale, loop);
}

}  // namespace zeno
