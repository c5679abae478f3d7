#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace zeno {

class UiCanvasGroup;
class UiRect;

enum class UiEase { Linear, Smooth, EaseIn, EaseOut, OutBack, Step };
// 0 at t = 0 to 1 at t = 1 (OutBack overshoots on the way).
float UiEaseValue(UiEase ease, float t);

// What a track of a clip moves on the animator's object.
enum class UiProperty { Scale, ScaleX, ScaleY, Alpha, X, Y, Rotation, Tint };

struct UiKey {
  float time = 0;
  float value = 0;
};

// Keys of one property; between two keys the value follows `ease`. Tint runs 0…1 from `tintFrom`
// to `tintTo`. Alpha drives the object's canvas group when it has one, else its own fade.
struct UiTrack {
  UiProperty property = UiProperty::Scale;
  std::vector<UiKey> keys;
  UiEase ease = UiEase::Smooth;
  Color tintFrom{1, 1, 1, 1};
  Color tintTo{1, 1, 1, 1};

  float Evaluate(float time) const;
};

// A small animation: tracks over time and events at given times (fired once per play as the clip
// passes them). A looping clip starts again at its end and never fires its end.
struct UiClip {
  std::vector<UiTrack> tracks;
  std::vector<std::pair<float, std::function<void()>>> events;
  bool loop = false;

  float Length() const;
  UiClip& Track(UiProperty property, std::vector<UiKey> keys, UiEase ease = UiEase::Smooth);
  UiClip& Event(float time, std::function<void()> callback);
};

// Plays clips on its object's rectangle, chosen by named parameters: setting a trigger plays the
// clip bound to it from the start; a clip bound to a bool loops while the bool is true. Integers and
// floats are kept for the clips' events and the game to read. A trigger with no clip is remembered
// as the last one set, so code and tests can see what was asked. Runs on real time by default, so
// screens animate while the game is paused.
class UiAnimator : public Component {
 public:
  bool useUnscaledTime = true;

  void SetClip(std::string trigger, UiClip clip);
  void SetBoolClip(std::string name, UiClip clip);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Stops every clip and returns the object to its unanimated look.
  void Rebind();

  const std::string& lastTrigger() const { return lastTrigger_; }
  // The clip playing now: its trigger or bool name; empty when none.
  const std::string& playing() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ == name; }
  // Advances the playing clip now (the frame hook calls it with the frame's time).
  void Advance(float seconds);

 protected:
  void OnFrame() override;

 private:
  void Play(const std::string& name, const UiClip* clip);
  void Apply(const UiClip& clip, float time);
  void Stop();
  // What GetComponent<T> found, and the object's last component when it looked.
  template <class T>
  struct Lookup {
    Ref<T> found;
    Ref<Component> last;
  };
  // The object's first T, as GetComponent finds it, remembered between frames.
  template <class T>
  T* Cached(Lookup<T>& lookup);

  std::map<std::string, UiClip, std::less<>> triggerClips_;
  std::map<std::string, UiClip, std::less<>> boolClips_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::string lastTrigger_;
  std::string playing_;
  bool playingBool_ = false;
  float time_ = 0;
  // The clip named by `playing_` (a node of one of the maps, which never lose one); null when none.
  const UiClip* current_ = nullptr;
  Lookup<UiRect> rect_;
  Lookup<UiCanvasGroup> group_;
};

}  // namespace zeno
