/*
 * Switches the overlay's own object on and off, and that object's active flag is the only record
 * of whether it is shown.
 */
#include "screens/interactivity_blocker.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_text.h"

namespace zeno {

void InteractivityBlocker::Show(const std::string& text, float blockerOpacity) {
  gameObject().SetActive(true);
  if (UiText* t = blockerText.get()) t->SetText(text);
  // Changes the opacity alone and keeps the image's tint.
  if (UiImage* image = blockerImage.get()) image->color.a = blockerOpacity;
}

void InteractivityBlocker::Hide() {
  gameObject().SetActive(false);
}

bool InteractivityBlocker::shown() const {
  return gameObject().activeSelf();
}

}  // namespace zeno
