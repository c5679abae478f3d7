#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class GameObject;

// Sits on advert buttons and shows exactly one advert marker: the text variant when it exists,
// else the icon.
class DeviceContentController : public Component {
 public:
  Ref<GameObject> watchAdWithText;
  Ref<GameObject> watchAdIcon;

 protected:
  void OnFirstFrame() override;
};

}  // namespace zeno
