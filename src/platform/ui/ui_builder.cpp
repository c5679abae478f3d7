/*
 * Builds widgets as child objects with components on them. Node makes the object and its UiRect;
 * the other builders add a graphic or control to it and return that by reference, so the caller
 * can place it through RectOf and change its look. Buttons and input fields are put together from
 * the same Text and Icon builders that callers use. The class keeps no state of its own.
 */
#include "platform/ui/ui_builder.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"

namespace zeno {

UiRect& UiBuilder::Node(GameObject& parent, std::string name) {
  GameObject& object = parent.engine().CreateObject(std::move(name), &parent.transform());
  // The canvas walks only children that have a UiRect, so an object without one would hide itself
  // and all below it.
  return object.AddComponent<UiRect>();
}

UiRect& UiBuilder::Node(UiRect& parent, std::string name) {
  return Node(parent.gameObject(), std::move(name));
}

UiImage& UiBuilder::Image(UiRect& parent, std::string name, UiImage::Shape shape, const Color& color,
                          float radius) {
  UiRect& rect = Node(parent, std::move(name));
  UiImage& image = rect.gameObject().AddComponent<UiImage>();
  image.shape = shape;
  image.color = color;
  image.cornerRadius = radius;
  return image;
}

UiImage& UiBuilder::Icon(UiRect& parent, std::string name, UiIcon icon, float size) {
  UiImage& image = Image(parent, std::move(name), UiImage::Shape::Icon, UiStyle::INK);
  image.icon = icon;
  // The icon does not catch the pointer, so a tap on it reaches the button or panel behind.
  image.raycastTarget = false;
  RectOf(image).Size({size, size});
  return image;
}

UiText& UiBuilder::Text(UiRect& parent, std::string name, std::string text, float size, const Color& color) {
  UiRect& rect = Node(parent, std::move(name));
  UiText& label = rect.gameObject().AddComponent<UiText>();
  label.SetText(std::move(text));
  label.fontSize = size;
  label.color = color;
  // A starting box for the caller to change: size 40 gives 600 × 56.
  rect.Size({600, size * 1.4f});
  return label;
}

UiButton& UiBuilder::Button(UiRect& parent, std::string name, std::string label, glm::vec2 size,
                            ButtonStyle style, UiIcon icon) {
  UiRect& rect = Node(parent, std::move(name));
  rect.Size(size);
  UiImage& face = rect.gameObject().AddComponent<UiImage>();
  face.shape = UiImage::Shape::Rounded;
  // Capped at half the height, where the corners of one side meet: a button 40 high gets at most
  // 20.
  face.cornerRadius = std::min(UiStyle::RADIUS_LARGE, size.y * 0.5f);
  face.gradient = true;
  face.depth = UiStyle::BUTTON_DEPTH;
  face.shadow = true;
  switch (style) {
    case ButtonStyle::Primary:
      face.color = UiStyle::PRIMARY;
      face.topColor = UiStyle::PRIMARY_TOP;
      break;
    case ButtonStyle::Secondary:
      face.color = UiStyle::SECONDARY;
      face.topColor = UiStyle::SECONDARY_TOP;
      break;
    case ButtonStyle::Danger:
      face.color = UiStyle::DANGER;
      face.topColor = Color::FromBytes(255, 130, 130);
      break;
    case ButtonStyle::Quiet:
      face.color = UiStyle::PILL;
      face.topColor = UiStyle::PILL;
      // Undoes the raised look set above; with both colours equal the gradient is flat as well.
      face.depth = 0;
      face.shadow = false;
      break;
  }
  UiButton& button = rect.gameObject().AddComponent<UiButton>();
  UiText& text =
      Text(rect, "Label", std::move(label), std::min(UiStyle::TEXT_LARGE, size.y * 0.42f), UiStyle::INK);
  text.autoSize = true;
  // The size just worked out is the upper limit for automatic sizing.
  text.maxSize = text.fontSize;
  text.minSize = 20;
  text.shadowColor = UiStyle::SHADOW;
  text.shadowOffset = {0, -4};
  UiRect& textRect = RectOf(text);
  // Room for the icon before the label. At height 100 the label starts at 28 + 60 = 88, while the
  // icon, 50 wide, is placed at 28 + 30 = 58 from the left edge.
  const float iconSpace = icon == UiIcon::None ? 0 : size.y * 0.6f;
  textRect.Stretch(28 + iconSpace, 8, 28, 8);
  if (icon != UiIcon::None) {
    UiImage& image = Icon(rect, "Icon", icon, size.y * 0.5f);
    RectOf(image).Anchor({0, 0.5f}).At({28 + size.y * 0.3f, 0});
  }
  return button;
}

UiInputField& UiBuilder::InputField(UiRect& parent, std::string name, std::string hint, glm::vec2 size,
                                    int characterLimit) {
  UiRect& rect = Node(parent, std::move(name));
  rect.Size(size);
  // A long name stays inside the field.
  rect.clipChildren = true;
  UiImage& face = rect.gameObject().AddComponent<UiImage>();
  face.shape = UiImage::Shape::Rounded;
  // As for buttons, the radius stops at half the height.
  face.cornerRadius = std::min(UiStyle::RADIUS, size.y * 0.5f);
  face.color = UiStyle::INK;
  face.outlineWidth = 4;
  face.outlineColor = UiStyle::SECONDARY_EDGE;
  UiInputField& field = rect.gameObject().AddComponent<UiInputField>();
  field.characterLimit = characterLimit;
  const float textSize = std::min(UiStyle::TEXT, size.y * 0.5f);
  // Makes the hint first and the typed text second, as two children of the field. `hint` is moved
  // from in the first pass only.
  for (const bool isHint : {true, false}) {
    UiText& text = Text(rect, isHint ? "Placeholder" : "Text", isHint ? std::move(hint) : std::string(),
                        textSize, isHint ? UiStyle::DISABLED : UiStyle::INK_DARK);
    text.hAlign = UiText::HAlign::Left;
    text.bold = !isHint;
    // Typed characters are to show as they are, not be read as markup.
    text.richText = false;
    // Both texts get the same insets, so typing begins where the hint stood.
    RectOf(text).Stretch(28, 6, 28, 6);
    (isHint ? field.placeholder : field.textComponent) = &text;
  }
  return field;
}

UiModelView& UiBuilder::ModelView(UiRect& parent, std::string name, glm::vec2 size) {
  UiRect& rect = Node(parent, std::move(name));
  rect.Size(size);
  return rect.gameObject().AddComponent<UiModelView>();
}

UiImage& UiBuilder::Pill(UiRect& parent, std::string name, glm::vec2 size) {
  // A radius of half the height rounds the ends fully: 30 for a pill 200 × 60.
  UiImage& pill = Image(parent, std::move(name), UiImage::Shape::Rounded, UiStyle::PILL, size.y * 0.5f);
  // Pointer hits go through to what lies behind the pill.
  pill.raycastTarget = false;
  RectOf(pill).Size(size);
  return pill;
}

// Adds a rectangle where the object has none, so the reference always has a target, but the call
// may change the object even though the component is const.
UiRect& UiBuilder::RectOf(const Component& component) {
  UiRect* rect = component.gameObject().GetComponent<UiRect>();
  if (!rect) rect = &component.gameObject().AddComponent<UiRect>();
  return *rect;
}

UiText* UiBuilder::LabelOf(const UiButton& button) {
  // Looks at direct children only and stops at the first one named "Label"; the result is null if
  // there is none or it has no UiText.
  for (Transform* child : button.gameObject().transform().children())
    if (child->gameObject().name() == "Label") return child->gameObject().GetComponent<UiText>();
  return nullptr;
}

}  // namespace zeno
