#include "screens/watch_ad_button.h"

#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_rect.h"

namespace zeno {
namespace {

// The advert picture of the platform the game runs on shows; where the platform has none of its
// own, whichever picture the button has.
TEST(WatchAdButtonPicture, FollowsThePlatformTheGameRunsOn) {
  struct Case {
    DevicePlatform platform;
    bool hasAndroid;
    bool hasIos;
    bool androidShown;
    bool iosShown;
  };
  const Case cases[] = {
      {DevicePlatform::Android, true, true, true, false}, {DevicePlatform::Ios, true, true, false, true},
      {DevicePlatform::Desktop, true, true, true, false}, {DevicePlatform::Web, true, true, true, false},
      {DevicePlatform::Ios, true, false, true, false},    {DevicePlatform::Android, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << DevicePlatformName(c.platform) << " android " << c.hasAndroid
                                    << " ios " << c.hasIos);
    Engine engine;
    GameObject& root = engine.CreateObject("AdButton");
    root.AddComponent<UiRect>();
    WatchAdButton& button = root.AddComponent<WatchAdButton>();
    button.platform = c.platform;
    UiRect& android = engine.CreateObject("WatchAdAndroid", &root.transform()).AddComponent<UiRect>();
    UiRect& ios = engine.CreateObject("WatchAdIOS", &root.transform()).AddComponent<UiRect>();
    if (c.hasAndroid) button.watchAdAndroid = &android;
    if (c.hasIos) button.watchAdIOS = &ios;
    // Both hidden to start with, as a designer might leave them.
    android.gameObject().SetActive(false);
    ios.gameObject().SetActive(false);
    engine.RunFrame(1000000 / 120);
    EXPECT_EQ(android.gameObject().activeSelf(), c.androidShown);
    EXPECT_EQ(ios.gameObject().activeSelf(), c.iosShown);
  }
}

}  // namespace
}  // namespace zeno
