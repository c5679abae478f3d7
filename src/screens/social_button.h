#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace zeno {

class UiButton;
class UiRect;
class UiText;

// A button to one of the studio's or the publisher's social pages: it opens the page in the
// system browser and pays gems once, the first time.
class SocialButton : public Component {
 public:
  enum class TypeOfSocial {
    BrekkoFacebook = 0,
    BrekkoInstagram = 1,
    HollinFacebook = 2,
    HollinInstagram = 3
  };

  Ref<UiButton> button;
  Ref<UiRect> unvisitedImage;
  Ref<UiText> coins;
  TypeOfSocial typeOfSocial = TypeOfSocial::BrekkoFacebook;

  void Initialize();
  void VisitAndGetCoins();
  bool visited() const { return visited_; }

  // The page of a kind, from the configuration.
  static std::string PageAddress(TypeOfSocial type);

 protected:
  void OnFirstFrame() override { Initialize(); }

 private:
  bool visited_ = false;
};

}  // namespace zeno
