#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zeno {

class AudioGroup;
class GameSound;

// The game's way to play a sound: a group (or clip) through a pooled audio object of the scene's
// pool, routed to the group's mixer group or the sound group, returned to the pool when it has
// played. Also the sound and music switches. Everything is safe without a pool, a registry or a
// sound device: nothing plays and nothing is returned.
class Audio {
 public:
  static bool SoundEnabled();
  static void SetSoundEnabled(bool enabled);
  static bool MusicEnabled();
  static void SetMusicEnabled(bool enabled);

  // Plays once (or looping) at the world origin, heard alike everywhere; returned after the clip's
  // length of real time.
  static GameSound* PlayClip(AudioGroup* group, float vol = 1, float pitch = 1, bool loop = false);
  static GameSound* PlayClip(const AudioClipRef& clip, float vol = 1, float pitch = 1, bool loop = false);
  // One of the list chosen at random.
  static GameSound* PlayClip(const std::vector<AudioGroup*>& groups, float vol = 1, float pitch = 1,
                             bool loop = false);
  // The registry's group of that name ("collectCoin"); nothing for an unknown or empty name.
  static GameSound* PlayClip(std::string_view groupName, float vol = 1, float pitch = 1, bool loop = false);
  // At a world position with a spatial blend; returned after the clip's length of game time when
  // `useTimeScale`, else real time.
  static GameSound* PlayClipAt(AudioGroup* group, const glm::vec3& pos, float vol = 1, float spacBl = 1,
                               float pitch = 1, bool useTimeScale = true, bool loop = false);
  static GameSound* PlayClipAt(const AudioClipRef& clip, const glm::vec3& pos, float vol = 1,
                               float spacBl = 1, float pitch = 1, bool useTimeScale = true,
                               bool loop = false);

  // The registry's group of that name, or null.
  static AudioGroup* FindGroup(std::string_view groupName);

 private:
  static GameSound* Play(const AudioClipRef& clip, AudioGroup* group, const glm::vec3& pos, float vol,
                         float spacBl, float pitch, bool useTimeScale, bool loop);
};

}  // namespace zeno
