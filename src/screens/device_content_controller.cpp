/*
 * Settles the advert marker once, on the first frame: with both objects present the icon is
 * switched off, otherwise whichever exists is switched on.
 */
#include "screens/device_content_controller.h"

#include "platform/scene/game_object.h"

namespace zeno {

void DeviceContentController::OnFirstFrame() {
  GameObject* text = watchAdWithText.get();
  GameObject* icon = watchAdIcon.get();
  if (text && icon) {
    icon->SetActive(false);
    text->SetActive(true);
    return;
  }
  if (icon) icon->SetActive(true);
  if (text) text->SetActive(true);
}

}  // namespace zeno
