/*
 * Plays one clip at a time on the object's rectangle. The trigger and bool setters hand a clip to
 * Play, which shows its first pose and fires its events at time 0. From then on OnFrame passes the
 * frame's time to Advance, which moves time_, writes the tracks through Apply and fires the events
 * just passed. A null current_ means nothing plays. Callbacks may start another clip, so the
 * playing state is written before they run.
 */
#include "platform/ui/ui_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_rect.h"

namespace zeno {

float UiEaseValue(UiEase ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case UiEase::Linear:
      return t;
    case UiEase::Smooth:
      // At t = 0.25 this gives 0.0625 * 2.5 = 0.156.
      return t * t * (3 - 2 * t);
    case UiEase::EaseIn:
      return t * t;
    case UiEase::EaseOut:
      return 1 - (1 - t) * (1 - t);
    case UiEase::OutBack: {
      constexpr float C1 = 1.70158f;
      constexpr float C3 = C1 + 1;
      const float u = t - 1;
      // At t = 0.5, u is -0.5 and the result 1 - 0.338 + 0.425 = 1.088, already past the goal; at
      // t = 0 and 1 it is exact up to rounding.
      return 1 + C3 * u * u * u + C1 * u * u;
    }
    case UiEase::Step:
      return t >= 1 ? 1.0f : 0.0f;
  }
  return t;
}

// Keys must be in rising time order. Outside them the nearest end value holds. Two keys at one
// time make a jump: the first gives the value at that time, the second the start of what follows.
float UiTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].time) continue;
    const UiKey& a = keys[i - 1];
    const UiKey& b = keys[i];
    const float span = b.time - a.time;
    // The ease runs over each pair of keys, not the whole track: from 1 at 0 s to 3 at 0.4 s,
    // Smooth at 0.1 s gives 1 + 2 * 0.156 = 1.31.
    const float f = span > 0 ? UiEaseValue(ease, (time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * f;
  }
  return keys.back().value;
}

// The later of the last key and the last event, so an event at 0.5 s keeps a clip with keys up to
// 0.3 s running. Events may be in any order, but a track's last key must be its latest.
float UiClip::Length() const {
  float length = 0;
  for (const UiTrack& t : tracks)
    if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
  for (const auto& e : events)
    length = std::max(length, e.first);
  return length;
}

UiClip& UiClip::Track(UiProperty property, std::vector<UiKey> keys, UiEase ease) {
  UiTrack t;
  t.property = property;
  t.keys = std::move(keys);
  t.ease = ease;
  tracks.push_back(std::move(t));
  return *this;
}

UiClip& UiClip::Event(float time, std::function<void()> callback) {
  events.emplace_back(time, std::move(callback));
  return *this;
}

// Binding a name again overwrites the clip inside its map node, so current_ stays valid if that
// clip is playing.
void UiAnimator::SetClip(std::string trigger, UiClip clip) {
  triggerClips_[std::move(trigger)] = std::move(clip);
}

void UiAnimator::SetBoolClip(std::string name, UiClip clip) {
  boolClips_[std::move(name)] = std::move(clip);
}

void UiAnimator::Play(const std::string& name, const UiClip* clip) {
  playing_ = clip ? name : std::string();
  // A clip bound to no name is set off but not played on.
  current_ = playing_.empty() ? nullptr : clip;
  time_ = 0;
  if (!clip) return;
  Apply(*clip, 0);
  // Events at time 0 happen now.
  for (const auto& [at, callback] : clip->events)
    if (at <= 0 && callback) callback();
}

void UiAnimator::SetTrigger(std::string_view name) {
  lastTrigger_ = std::string(name);
  auto it = triggerClips_.find(name);
  if (it == triggerClips_.end()) return;
  // Marks the playback as a trigger's, so that clearing a bool of the same name does not stop it.
  playingBool_ = false;
  Play(it->first, &it->second);
}

void UiAnimator::ResetTrigger(std::string_view name) {
  // Only the remembered name goes; a clip already started plays on.
  if (lastTrigger_ == name) lastTrigger_.clear();
}

void UiAnimator::SetBool(std::string_view name, bool value) {
  auto [it, inserted] = bools_.try_emplace(std::string(name), value);
  // A bool never set counts as false: a first false changes nothing, a first true starts the clip.
  // Repeating true does not restart it.
  const bool changed = inserted ? value : it->second != value;
  it->second = value;
  if (!changed) return;
  auto clip = boolClips_.find(name);
  if (clip == boolClips_.end()) return;
  if (value) {
    playingBool_ = true;
    Play(clip->first, &clip->second);
  } else if (playingBool_ && playing_ == name) {
    // Only this bool's own clip is stopped; one that has since taken its place plays on.
    Stop();
    if (UiRect* rect = gameObject().GetComponent<UiRect>()) rect->ResetAnimation();
  }
}

bool UiAnimator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void UiAnimator::SetInteger(std::string_view name, int value) {
  ints_[std::string(name)] = value;
}

int UiAnimator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void UiAnimator::SetFloat(std::string_view name, float value) {
  floats_[std::string(name)] = value;
}

float UiAnimator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

// Bools, integers and floats keep their values, so a bool still true has to go false before true
// starts its clip again.
void UiAnimator::Rebind() {
  Stop();
  lastTrigger_.clear();
  time_ = 0;
  if (UiRect* rect = gameObject().GetComponent<UiRect>()) rect->ResetAnimation();
}

// Leaves the rectangle as last posed, which is how a finished clip holds its end.
void UiAnimator::Stop() {
  playing_.clear();
  current_ = nullptr;
}

template <class T>
T* UiAnimator::Cached(Lookup<T>& lookup) {
  // Components join an object at the end of its list and never change places, so the first T
  // found stays the first until it goes, and where none was found there is none until a
  // component joins after the last one looked at.
  if (T* found = lookup.found.get(); found && !found->destroying()) return found;
  const auto& components = gameObject().components();
  if (!lookup.found.get() && lookup.last && components.back().get() == lookup.last.get()) return nullptr;
  T* found = gameObject().GetComponent<T>();
  // A miss is stored too, with the last component seen, so later calls can skip the search.
  lookup.found.Reset(found);
  lookup.last.Reset(components.back().get());
  return found;
}

void UiAnimator::Apply(const UiClip& clip, float time) {
  UiRect* rect = Cached(rect_);
  if (!rect) return;
  // Tracks apply in order, so a ScaleX track after a Scale track overrides its x.
  for (const UiTrack& t : clip.tracks) {
    const float v = t.Evaluate(time);
    switch (t.property) {
      case UiProperty::Scale:
        rect->animScale = {v, v};
        break;
      case UiProperty::ScaleX:
        rect->animScale.x = v;
        break;
      case UiProperty::ScaleY:
        rect->animScale.y = v;
        break;
      case UiProperty::Alpha:
        if (auto* group = Cached(group_))
          group->alpha = v;
        else
          rect->animAlpha = v;
        break;
      case UiProperty::X:
        rect->animOffset.x = v;
        break;
      case UiProperty::Y:
        rect->animOffset.y = v;
        break;
      case UiProperty::Rotation:
        rect->animRotation = v;
        break;
      case UiProperty::Tint:
        rect->animTint = Color::Lerp(t.tintFrom, t.tintTo, v);
        break;
    }
  }
}

void UiAnimator::Advance(float seconds) {
  // Events may play another clip: hold on to what was playing to notice.
  const UiClip* clip = current_;
  if (!clip) return;
  const float length = clip->Length();
  const float from = time_;
  float to = time_ + seconds;
  if (clip->loop && length > 0) {
    // With a length of 0.5, going 0.3 on from 0.4 gives 0.7, which wraps to 0.2; the loop covers
    // frames longer than the clip.
    while (to > length) {
      to -= length;
    }
    time_ = to;
    Apply(*clip, time_);
    return;
  }
  // Stopping exactly at the end shows the last key's value and lets events placed there fire.
  to = std::min(to, length);
  time_ = to;
  Apply(*clip, time_);
  for (const auto& [at, callback] : clip->events) {
    // Leaving out `from` and taking in `to` keeps an event on a frame boundary from firing twice;
    // those at 0 were fired by Play.
    if (at > from && at <= to && callback) {
      callback();
      // The callback stopped this clip or started another, so time_ no longer belongs to it.
      if (current_ != clip) return;
    }
  }
  if (time_ >= length) Stop();
}

void UiAnimator::OnFrame() {
  // Most widgets stand still most of the time.
  if (!current_) return;
  Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace zeno
