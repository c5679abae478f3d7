#include "audio/audio_group.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/math/mathf.h"
#include "platform/random/random.h"

namespace zeno {
namespace {
// Sounds draw from their own stream: choosing a clip must never move the race's random numbers.
RandomStream& SoundRandom() {
  static RandomStream stream(0x50D5u);
  return stream;
}
}  // namespace

int AudioGroup::GetClipIndex() const {
  if (type != Type::Random || clipList.empty()) return 0;
  return SoundRandom().Range(0, static_cast<int>(clipList.size()));
}

AudioClipRef AudioGroup::GetClip() {
  if (clipList.empty()) return nullptr;
  if (type == Type::RandomNotLast && clipList.size() > 1) {
    std::vector<const AudioClipRef*> candidates;
    for (const AudioClipRef& clip : clipList)
      if (clip != lastRandomClip_) candidates.push_back(&clip);
    // Every entry is the last clip (duplicates): any of them will do.
    if (candidates.empty()) candidates.push_back(&clipList.front());
    lastRandomClip_ =
        *candidates[static_cast<std::size_t>(SoundRandom().Range(0, static_cast<int>(candidates.size())))];
    return lastRandomClip_;
  }
  return clipList[static_cast<std::size_t>(GetClipIndex())];
}

AudioClipRef AudioGroup::GetClip(int id) const {
  if (clipList.empty()) return nullptr;
  return clipList[static_cast<std::size_t>(std::clamp(id, 0, static_cast<int>(clipList.size()) - 1))];
}

AudioClipRef AudioGroup::GetClip(float velocity) const {
  if (clipList.empty()) return nullptr;
  const int count = static_cast<int>(clipList.size());
  // An empty range (both 0 by default) would divide 0 by 0.
  if (!(maxVelocity != minVelocity)) return clipList.front();
  const float t = math::InverseLerp(minVelocity, maxVelocity, velocity);
  const int index =
      std::clamp(static_cast<int>(math::Lerp(0.0f, static_cast<float>(count), t)), 0, count - 1);
  return clipList[static_cast<std::size_t>(index)];
}

float AudioGroup::StreakPitch(float now) {
  if (streakSteps <= 0) return 1;
  // Steps of the major scale, so a run of coins climbs like a tune.
  static constexpr int SCALE[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
  constexpr int LAST = static_cast<int>(std::size(SCALE)) - 1;
  const bool streak = streakTime_ >= 0 && now >= streakTime_ && now - streakTime_ < STREAK_INTERVAL;
  streakStep_ = streak ? std::min(streakStep_ + 1, std::min(streakSteps, LAST)) : 0;
  streakTime_ = now;
  return std::pow(2.0f, static_cast<float>(SCALE[streakStep_]) / 12.0f);
}

bool AudioGroup::HasClip() const {
  return std::any_of(clipList.begin(), clipList.end(), [](const AudioClipRef& c) { return c != nullptr; });
}

}  // namespace zeno
