/*
 * Builds the shared clips out of keyframe tracks, lists of {time, value} pairs on scale, alpha or
 * x and y. Entrances end at scale 1, alpha 1 and offset 0, and exits start there, so one can
 * follow the other without a jump. Nothing is kept between calls; the caller gets its own clip by
 * value.
 */
#include "platform/ui/ui_clips.h"

namespace zeno {

UiClip UiClips::PopIn(float d) {
  UiClip c;
  c.Track(UiProperty::Scale, {{0, 0.7f}, {d, 1}}, UiEase::OutBack);
  // Fully opaque at 60% of the time (0.168 s of the default 0.28), so the end of the overshoot is
  // seen solid.
  c.Track(UiProperty::Alpha, {{0, 0}, {d * 0.6f, 1}}, UiEase::Linear);
  return c;
}

UiClip UiClips::PopOut(float d) {
  UiClip c;
  c.Track(UiProperty::Scale, {{0, 1}, {d, 0.85f}}, UiEase::EaseIn);
  c.Track(UiProperty::Alpha, {{0, 1}, {d, 0}}, UiEase::Linear);
  return c;
}

UiClip UiClips::FadeIn(float d) {
  UiClip c;
  c.Track(UiProperty::Alpha, {{0, 0}, {d, 1}}, UiEase::Linear);
  return c;
}

UiClip UiClips::FadeOut(float d) {
  UiClip c;
  c.Track(UiProperty::Alpha, {{0, 1}, {d, 0}}, UiEase::Linear);
  return c;
}

UiClip UiClips::Pop(float amount, float d) {
  UiClip c;
  // Rises faster than it falls: by default 1.2 at 0.1 s, then back to 1 at 0.25 s.
  c.Track(UiProperty::Scale, {{0, 1}, {d * 0.4f, 1 + amount}, {d, 1}}, UiEase::Smooth);
  return c;
}

UiClip UiClips::Appear(float d) {
  UiClip c;
  c.Track(UiProperty::Scale, {{0, 0}, {d, 1}}, UiEase::OutBack);
  c.Track(UiProperty::Alpha, {{0, 0}, {d * 0.5f, 1}}, UiEase::Linear);
  return c;
}

UiClip UiClips::Disappear(float d) {
  UiClip c;
  c.Track(UiProperty::Scale, {{0, 1}, {d, 0}}, UiEase::EaseIn);
  c.Track(UiProperty::Alpha, {{0, 1}, {d, 0}}, UiEase::Linear);
  return c;
}

UiClip UiClips::Pulse(float amount, float period) {
  UiClip c;
  c.loop = true;
  // The first and last keys must be equal, or the loop would jump as it wraps.
  c.Track(UiProperty::Scale, {{0, 1}, {period * 0.5f, 1 + amount}, {period, 1}}, UiEase::Smooth);
  return c;
}

UiClip UiClips::SlideIn(glm::vec2 from, float d) {
  UiClip c;
  c.Track(UiProperty::X, {{0, from.x}, {d, 0}}, UiEase::EaseOut);
  c.Track(UiProperty::Y, {{0, from.y}, {d, 0}}, UiEase::EaseOut);
  c.Track(UiProperty::Alpha, {{0, 0}, {d * 0.6f, 1}}, UiEase::Linear);
  return c;
}

UiClip UiClips::SlideOut(glm::vec2 to, float d) {
  UiClip c;
  c.Track(UiProperty::X, {{0, 0}, {d, to.x}}, UiEase::EaseIn);
  c.Track(UiProperty::Y, {{0, 0}, {d, to.y}}, UiEase::EaseIn);
  c.Track(UiProperty::Alpha, {{0, 1}, {d, 0}}, UiEase::Linear);
  return c;
}

}  // namespace zeno
