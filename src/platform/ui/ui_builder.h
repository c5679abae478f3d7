#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "platform/render/color.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_icon.h"

namespace zeno {

class GameObject;
class UiButton;
class UiInputField;
class UiModelView;
class UiRect;
class UiText;

// Short hands for building UI trees in code, in the one style of UiStyle.
class UiBuilder {
 public:
  enum class ButtonStyle { Primary, Secondary, Danger, Quiet };

  // A new UI object (centred, 100 × 100) under `parent`.
  static UiRect& Node(UiRect& parent, std::string name);
  static UiRect& Node(GameObject& parent, std::string name);
  static UiImage& Image(UiRect& parent, std::string name, UiImage::Shape shape, const Color& color,
                        float radius = 0);
  static UiImage& Icon(UiRect& parent, std::string name, UiIcon icon, float size);
  static UiText& Text(UiRect& parent, std::string name, std::string text, float size, const Color& color);
  // A raised, rounded button with a bold label (and an icon before it).
  static UiButton& Button(UiRect& parent, std::string name, std::string label, glm::vec2 size,
                          ButtonStyle style, UiIcon icon = UiIcon::None);
  // A one-line text field on a light panel, with a greyed hint while it is empty.
  static UiInputField& InputField(UiRect& parent, std::string name, std::string hint, glm::vec2 size,
                                  int characterLimit);
  // A 3D view filling a new rectangle of `size` (see UiModelView).
  static UiModelView& ModelView(UiRect& parent, std::string name, glm::vec2 size);
  // A dark translucent capsule: the backing of balances and badges.
  static UiImage& Pill(UiRect& parent, std::string name, glm::vec2 size);

  // The rectangle of a UI component's object.
  static UiRect& RectOf(const Component& component);
  // The label of a button built above.
  static UiText* LabelOf(const UiButton& button);
};

}  // namespace zeno
