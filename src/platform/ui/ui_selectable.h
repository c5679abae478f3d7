#pragma once

#include <glm/vec2.hpp>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_event.h"

namespace zeno {

class UiRect;

// A widget that answers touches. The canvas finds it above the touched graphic and tells it of the
// press, the drag and the release; a click is a release inside the widget it was pressed on. Its
// look follows its state: pressed widgets shrink and darken, disabled ones grey out.
class UiSelectable : public Component {
 public:
  bool interactable = true;
  Color pressedTint{0.86f, 0.86f, 0.86f, 1};
  Color disabledTint{0.62f, 0.62f, 0.66f, 1};
  float pressedScale = 0.93f;

  bool pressed() const { return pressed_; }
  // The tint and scale the canvas applies to this widget's subtree now.
  Color LookTint() const;
  float LookScale() const;

  // --- from the canvas (positions in canvas units)
  virtual void PointerDown(glm::vec2 /*at*/) {}
  // Returns true when the widget takes the drag (a slider, a scroll area): the release is then no
  // click.
  virtual bool Drag(glm::vec2 /*at*/, glm::vec2 /*delta*/) { return false; }
  virtual void PointerUp(glm::vec2 /*at*/) {}
  virtual void Click() {}
  // Whether this widget wants drags that start on a widget inside it (a scroll area over buttons).
  virtual bool takesChildDrags() const { return false; }
  // Whether the press itself is the click (else the release inside is).
  virtual bool clicksOnPress() const { return false; }

  void SetPressed(bool pressed) { pressed_ = pressed; }

 private:
  bool pressed_ = false;
};

class UiButton : public UiSelectable {
 public:
  UiEvent<> onClick;
  // Clicks as the finger goes down rather than when it lifts: a "hold to go" control whose finger
  // stays down for what follows.
  bool clickOnPress = false;
  void Click() override { onClick.Invoke(); }
  bool clicksOnPress() const override { return clickOnPress; }
};

// A switch: a click flips `isOn`; `checkmark` is shown only while on.
class UiToggle : public UiSelectable {
 public:
  Ref<UiRect> checkmark;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state; `notify` false keeps the listeners out of it (set-up).
  void SetIsOn(bool on, bool notify = true);
  void Click() override { SetIsOn(!isOn_); }

 protected:
  void OnFirstFrame() override { SetIsOn(isOn_, false); }

 private:
  bool isOn_ = false;
};

// A value from 0 to 1 picked along the widget's width; `fill` grows to the value and `handle`
// follows it.
class UiSlider : public UiSelectable {
 public:
  // The track stays put under the finger.
  UiSlider() { pressedScale = 1; }
  Ref<UiRect> fill;
  Ref<UiRect> handle;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value, bool notify = true);

  void PointerDown(glm::vec2 at) override { SetFromPoint(at); }
  bool Drag(glm::vec2 at, glm::vec2 /*delta*/) override {
    SetFromPoint(at);
    return true;
  }

 private:
  void SetFromPoint(glm::vec2 canvasPoint);
  void Place();
  float value_ = 0;
};

}  // namespace zeno
