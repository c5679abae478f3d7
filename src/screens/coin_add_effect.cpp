/*
 * Builds a gain row and runs its life from first frame to destruction. The first frame starts the
 * slide-in, the growth of the layout height and the show timer side by side. When the timer ends,
 * the slide-out plays, and its closing event calls Kill, which shrinks the height to zero and
 * destroys the row.
 */
#include "screens/coin_add_effect.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"

namespace zeno {

CoinAddEffect& CoinAddEffect::Create(GameObject& parent) {
  GameObject& row = parent.engine().CreateObject("CoinAddEffect", &parent.transform());
  row.SetActive(false);
  UiRect& rect = row.AddComponent<UiRect>();
  rect.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({420, 92});
  UiLayoutElement& element = row.AddComponent<UiLayoutElement>();
  // Starts at zero so the row takes no room in the list until Grow raises it.
  element.preferredHeight = 0;
  UiAnimator& animator = row.AddComponent<UiAnimator>();
  CoinAddEffect& effect = row.AddComponent<CoinAddEffect>();

  GameObject& label = parent.engine().CreateObject("Text", &row.transform());
  UiRect& labelRect = label.AddComponent<UiRect>();
  // The negative width is measured against the stretched anchors: in a row 420 wide the text gets
  // the left 310, which leaves 110 for the 86 wide icon.
  labelRect.Anchor({0, 0}, {1, 1}).Pivot({0.5f, 0.5f}).Size({-110, 0}).At({-55, 0});
  UiText& text = label.AddComponent<UiText>();
  text.fontSize = UiStyle::TEXT_LARGE;
  text.hAlign = UiText::HAlign::Right;
  text.shadowColor = UiStyle::SHADOW;
  text.outlineWidth = 4;
  text.outlineColor = UiStyle::INK_DARK;

  GameObject& iconObject = parent.engine().CreateObject("Icon", &row.transform());
  iconObject.AddComponent<UiRect>().Anchor({1, 0.5f}).Pivot({1, 0.5f}).Size({86, 86}).At({0, 0});
  UiImage& image = iconObject.AddComponent<UiImage>();
  image.shape = UiImage::Shape::Icon;
  image.icon = UiIcon::Coin;
  image.raycastTarget = false;

  UiClip appear = UiClips::SlideIn({0, -40}, 0.25f);
  animator.SetClip("Appear", std::move(appear));
  UiClip disappear = UiClips::SlideOut({0, 60}, 0.3f);
  // Fires as the 0.3 second slide-out ends, so the gap closes after the row has left. The Ref
  // covers an effect destroyed before then.
  disappear.Event(0.3f, [e = Ref<CoinAddEffect>(&effect)] {
    if (CoinAddEffect* live = e.get()) live->Kill();
  });
  animator.SetClip("Disappear", std::move(disappear));

  effect.anim = &animator;
  effect.text = &text;
  effect.icon = &image;
  effect.rectTransform = &rect;
  effect.layoutElement = &element;
  return effect;
}

void CoinAddEffect::OnFirstFrame() {
  UiRect* rect = rectTransform.get();
  targetHeight_ = rect ? rect->sizeDelta.y : 0;
  if (UiAnimator* a = anim.get()) a->SetTrigger("Appear");
  StartSequence(Grow(0, targetHeight_, false));
  StartSequence(ExpireAfterShowing());
}

Task CoinAddEffect::ExpireAfterShowing() {
  co_await Wait::Seconds(SHOW_TIME);
  // Kill may have been called during the wait; the row is then already shrinking and needs no
  // slide-out.
  if (killed_) co_return;
  if (UiAnimator* a = anim.get())
    a->SetTrigger("Disappear");
  else
    Kill();
}

void CoinAddEffect::Kill() {
  if (killed_) return;
  killed_ = true;
  const UiLayoutElement* element = layoutElement.get();
  // Shrinks from the present height, so a row that is not fully grown does not jump.
  StartSequence(Grow(element ? element->preferredHeight : targetHeight_, 0, true));
}

Task CoinAddEffect::Grow(float from, float to, bool destroyAfter) {
  for (float t = 0; t < 1;) {
    t = std::min(1.0f, t + Time::deltaTime() / GROW_TIME);
    if (UiLayoutElement* element = layoutElement.get())
      element->preferredHeight = from + (to - from) * UiEaseValue(UiEase::Smooth, t);
    // Leaves before another wait, so the row is destroyed in the same frame as its last step.
    if (t >= 1) break;
    co_await Wait::NextFrame();
  }
  if (destroyAfter) engine().Destroy(gameObject());
}

}  // namespace zeno
