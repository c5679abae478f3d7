#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zeno {

class AudioMixerGroup;

// A named game sound: one or more clips and the rule that chooses among them, with the group's
// volume and pitch factors and the mixer group it plays through (none: the audio manager's sound
// group, or its music group for music).
class AudioGroup {
 public:
  enum class Type { One = 0, Random = 1, Sequence = 2, Velocity = 3, RandomNotLast = 4 };
  // Designer information only.
  enum class PlaybackType { Loop = 0, PingPong = 1 };

  std::string name;
  Type type = Type::One;
  PlaybackType playbackType = PlaybackType::Loop;
  bool reverse = false;
  float minVelocity = 0;
  float maxVelocity = 0;
  float volume = 1;
  float pitch = 1;
  // One empty entry until clips are given.
  std::vector<AudioClipRef> clipList{AudioClipRef{}};
  const AudioMixerGroup* mixerAttach = nullptr;
  // Plays of the group that follow each other closely rise in pitch by steps of the major scale,
  // up to this many (0: never); coins chime in a run during a streak.
  int streakSteps = 0;

  // Random groups: a uniform index; every other type: 0.
  int GetClipIndex() const;
  int GetRandomId() const { return GetClipIndex(); }
  // Nothing for an empty list. RandomNotLast with several clips: any clip but the last one chosen;
  // otherwise the clip at GetClipIndex(), so One, Sequence and Velocity groups give their first.
  AudioClipRef GetClip();
  AudioClipRef GetRandomNotLastClip() { return GetClip(); }
  // The clip at `id` clamped into the list; nothing for an empty list.
  AudioClipRef GetClip(int id) const;
  // The clip for a speed between minVelocity and maxVelocity, spread evenly over the list; the first
  // clip when the range is empty.
  AudioClipRef GetClip(float velocity) const;
  bool HasClip() const;
  // The pitch factor for a play at `now` (seconds): 1, or a step up the major scale when the last
  // play was less than STREAK_INTERVAL ago and the group streaks.
  float StreakPitch(float now);

  static constexpr float STREAK_INTERVAL = 0.6f;

 private:
  AudioClipRef lastRandomClip_;
  float streakTime_ = -1;
  int streakStep_ = 0;
};

}  // namespace zeno
