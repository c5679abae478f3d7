/*
 * Builds the dialogs and the developer panels in code, as trees of UI nodes under one parent. A
 * typical builder makes a holder stretched over the canvas, attaches the screen component, adds
 * its texts and buttons, and finally stores their addresses in the screen's fields so the screen
 * can drive them later. Opening and closing are clips registered on animators under the trigger
 * names in MenuScreen. Button callbacks hold Ref handles and resolve them at each press, so a
 * press after the target is gone does nothing.
 */
#include "screens/dialogs_ui_builder.h"

#include "localization/orvo_localized_text.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_animator.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_clips.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/ui_text.h"
#include "screens/debug_menu.h"
#include "screens/duels_screen.h"
#include "screens/exit_game_screen.h"
#include "screens/game_ui.h"
#include "screens/level_screen_shots.h"
#include "screens/missions_screen.h"
#include "screens/rate_us_screen.h"
#include "screens/secret_menu.h"
#include "screens/social_button.h"
#include "screens/social_row.h"
#include "screens/star_controller.h"

namespace zeno {
namespace {

using B = UiBuilder;

// The lookup runs while the tree is being built, and the caller receives its own string. The
// developer panels skip it and use literal labels.
std::string Text(const char* key) {
  return OrvoLocalizedText::GetLocalizedValue(key);
}

// Changes the text in place and returns the same reference, so callers may ignore the result. The
// outline width is the caller's choice, 5 for titles and 7 for the thank-you, while the colours
// and the shadow offset are shared.
UiText& Outlined(UiText& text, float outline) {
  text.outlineWidth = outline;
  text.outlineColor = UiStyle::INK_DARK;
  text.shadowColor = UiStyle::SHADOW;
  text.shadowOffset = {0, -6};
  return text;
}

// A dialog: stretched over the canvas behind a dimmed backdrop that takes every touch, faded by its
// canvas group and popped in and out by its animator. It opens over whatever screen is showing and
// leaves the chain of screens as it was.
template <class T>
T& Dialog(UiRect& parent, const char* name, glm::vec2 panelSize, UiRect*& panelOut) {
  UiRect& rect = B::Node(parent, name);
  rect.Stretch();
  rect.gameObject().AddComponent<UiCanvasGroup>();
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  // These two clips belong to the root and its canvas group, so they fade the backdrop and the
  // panel together. The panel has a second animator for its pop.
  animator.SetClip(MenuScreen::OPEN_TRIGGER, UiClips::FadeIn(0.15f));
  animator.SetClip(MenuScreen::CLOSE_TRIGGER, UiClips::FadeOut(0.15f));
  UiImage& dim = B::Image(rect, "Dim", UiImage::Shape::Rect, Color(0.05f, 0.03f, 0.12f, 0.6f));
  B::RectOf(dim).Stretch();
  UiImage& panel = B::Image(rect, "Panel", UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS_LARGE);
  panel.gradient = true;
  panel.topColor = UiStyle::PANEL_TOP;
  panel.shadow = true;
  panel.depth = 12;
  B::RectOf(panel).Size(panelSize);
  // Only an opening clip is set on the panel. It has none for closing, so on the way out it simply
  // goes with the root's fade. The pop lasts 0.3 s against the fade's 0.15 s, so the two do not
  // end together.
  panel.gameObject().AddComponent<UiAnimator>().SetClip(MenuScreen::OPEN_TRIGGER, UiClips::PopIn(0.3f));
  // Handed back through the parameter because the return value is already the screen. Callers
  // start with a null pointer and may dereference it once this function returns.
  panelOut = &B::RectOf(panel);
  T& screen = rect.gameObject().AddComponent<T>();
  // These are the settings for a dialog over another screen. BuildDuels reverses the first two
  // after the call, so they are defaults and not a rule for every T.
  screen.overlay = true;
  screen.autoOrder = false;
  // Equal to the length of the root's FadeOut above. The two numbers are set separately, so change
  // them together.
  screen.closeDuration = 0.15f;
  return screen;
}

// Anchor and pivot are both at the top centre, so y runs from the panel's top edge to the title's
// top edge and is negative going down. The width is taken from the panel, which must therefore be
// sized already: a panel 860 wide gives a title 780 wide, with 40 free on each side. Translations
// differ in length, so the text wraps and sizes itself, with TEXT_LARGE as the ceiling.
UiText& Title(UiRect& panel, const std::string& text, float y, float height) {
  UiText& title = B::Text(panel, "Title", text, UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({panel.sizeDelta.x - 80, height}).At({0, y});
  title.wrap = true;
  title.autoSize = true;
  title.maxSize = UiStyle::TEXT_LARGE;
  Outlined(title, 5);
  return title;
}

// F is a pointer to a member function of T that takes no arguments. The listener keeps a Ref
// instead of the reference it was given, which would dangle if the screen were destroyed before
// the button.
template <class T, class F>
void OnClick(UiButton& button, T& screen, F action) {
  button.onClick.AddListener([s = Ref<T>(&screen), action] {
    if (T* live = s.get()) (live->*action)();
  });
}

void BuildExitGame(UiRect& screens) {
  UiRect* panel = nullptr;
  ExitGameScreen& screen = Dialog<ExitGameScreen>(screens, "ExitGameScreen", {860, 600}, panel);
  UiText& title = Title(*panel, Text("exitTheGame"), -70, 220);
  UiRect& buttons = B::Node(*panel, "Buttons");
  // The anchors span the panel's full width, so the 0 in the size means "as wide as the panel".
  // The row is 170 tall and starts 70 above the bottom edge.
  buttons.Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 170}).At({0, 70});
  // One group covers both buttons, and the screen receives it as `buttons`, so it can treat them
  // as a unit.
  UiCanvasGroup& group = buttons.gameObject().AddComponent<UiCanvasGroup>();
  UiButton& no = B::Button(buttons, "ExitNoButton", Text("cancel"), {340, 150}, B::ButtonStyle::Secondary);
  // With centres at -190 and 190 and a width of 340, the buttons leave a gap of 40 and take up 720
  // of the panel's 860.
  B::RectOf(no).Anchor({0.5f, 0.5f}).At({-190, 0});
  UiButton& yes = B::Button(buttons, "ExitYesButton", Text("exitGame"), {340, 150}, B::ButtonStyle::Danger);
  B::RectOf(yes).Anchor({0.5f, 0.5f}).At({190, 0});
  OnClick(yes, screen, &ExitGameScreen::Yes);
  OnClick(no, screen, &ExitGameScreen::No);
  screen.exitTitleText = &title;
  screen.quitButtonText = B::LabelOf(yes);
  screen.buttons = &group;
}

// A panel of the rate-us dialog that grows in on open and shrinks away for the thank-you.
UiAnimator& RatePanel(UiRect& parent, const char* name, glm::vec2 size, float y) {
  UiImage& panel = B::Image(parent, name, UiImage::Shape::Rounded, UiStyle::PANEL, UiStyle::RADIUS_LARGE);
  panel.gradient = true;
  panel.topColor = UiStyle::PANEL_TOP;
  panel.shadow = true;
  panel.depth = 12;
  B::RectOf(panel).Size(size).At({0, y});
  UiAnimator& animator = panel.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(MenuScreen::OPEN_TRIGGER, UiClips::Appear(0.3f));
  // The panel needs a closing clip of its own, unlike the one in Dialog, because the thank-you
  // closes the two panels while the root stays up.
  animator.SetClip(MenuScreen::CLOSE_TRIGGER, UiClips::Disappear(0.2f));
  return animator;
}

void BuildStarRow(UiRect& panel, RateUsScreen& screen) {
  UiRect& row = B::Node(panel, "StarRow");
  row.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({860, 170}).At({0, -40});
  StarController& controller = row.gameObject().AddComponent<StarController>();
  controller.fullStar = UiStyle::COIN;
  controller.pressedStar = UiStyle::COIN_LIGHT;
  // The colours are set before the loop because each star copies emptyStar as its starting colour.
  controller.emptyStar = Color(1, 1, 1, 0.28f);
  controller.rateUsScreen = &screen;
  constexpr int STARS = 5;
  for (int i = 0; i < STARS; ++i) {
    UiImage& image = B::Icon(row, "Star" + std::to_string(i + 1), UiIcon::Star, 150);
    // The button sits on the icon itself, so the icon has to receive touches.
    image.raycastTarget = true;
    image.color = controller.emptyStar;
    // The centres are spaced evenly about the middle: i = 0 gives -332, i = 2 gives 0 and i = 4
    // gives 332. Stars 150 wide then have 16 between them and fill 814 of the row's 860. The
    // constant 2 is the middle index of five, so it has to change along with STARS.
    B::RectOf(image).At({(static_cast<float>(i) - 2) * 166, 0});
    Star& star = image.gameObject().AddComponent<Star>();
    star.myImage = &image;
    UiButton& button = image.gameObject().AddComponent<UiButton>();
    button.pressedScale = 1.12f;
    // All the stars share one controller, so the listener also carries the star it belongs to.
    // Both handles are resolved before either is used.
    button.onClick.AddListener([c = Ref<StarController>(&controller), s = Ref<Star>(&star)] {
      StarController* live = c.get();
      Star* pressed = s.get();
      if (live && pressed) live->StarPressed(*pressed);
    });
    // Stars are appended from left to right, so index 0 is the leftmost.
    controller.stars.emplace_back(&star);
  }
  screen.starController = &controller;
}

// Sets up its own root instead of calling Dialog, since it has two panels where Dialog makes one,
// and a third clip for the thank-you besides opening and closing.
void BuildRateUs(UiRect& screens) {
  UiRect& rect = B::Node(screens, "RateUsScreen");
  rect.Stretch();
  rect.gameObject().AddComponent<UiCanvasGroup>();
  UiAnimator& animator = rect.gameObject().AddComponent<UiAnimator>();
  animator.SetClip(MenuScreen::OPEN_TRIGGER, UiClips::FadeIn(0.2f));
  animator.SetClip(MenuScreen::CLOSE_TRIGGER, UiClips::FadeOut(0.2f));
  UiImage& dim = B::Image(rect, "Dim", UiImage::Shape::Rect, Color(0.05f, 0.03f, 0.12f, 0.6f));
  B::RectOf(dim).Stretch();
  RateUsScreen& screen = rect.gameObject().AddComponent<RateUsScreen>();
  screen.autoOrder = false;

  UiAnimator& love = RatePanel(rect, "LoveTheGame", {900, 420}, 420);
  UiRect& lovePanel = B::RectOf(love);
  UiImage& heart = B::Icon(lovePanel, "RateTrophy", UiIcon::Trophy, 190);
  // Centred 10 above the panel's top edge, the trophy sticks out by 105 and reaches 85 down
  // inside, which clears the title starting at 110.
  B::RectOf(heart).Anchor({0.5f, 1}).At({0, 10});
  UiText& question = Title(lovePanel, Text("loveTheGame"), -110, 110);
  (void)question;
  UiText& ask = B::Text(lovePanel, "Text", Text("rateUsText"), UiStyle::TEXT, UiStyle::INK);
  B::RectOf(ask).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size({800, 150}).At({0, 40});
  ask.wrap = true;
  ask.autoSize = true;
  ask.maxSize = UiStyle::TEXT;

  // The two panels' centres are 580 apart (420 and -160). Their half heights, 210 and 280, use 490
  // of that and leave a gap of 90.
  UiAnimator& starsPanel = RatePanel(rect, "Stars", {900, 560}, -160);
  UiRect& p = B::RectOf(starsPanel);
  BuildStarRow(p, screen);
  UiButton& rate =
      B::Button(p, "RateButton", Text("rateUs"), {560, 150}, B::ButtonStyle::Primary, UiIcon::Star);
  // Measured up from the panel's bottom, the no-thanks button covers 35 to 145, this one 175 to
  // 325 and the star row 350 to 520 of the 560. Resizing one of them means checking its
  // neighbours.
  B::RectOf(rate).Anchor({0.5f, 0}).At({0, 250});
  rate.onClick.AddListener([s = Ref<RateUsScreen>(&screen)] {
    if (RateUsScreen* live = s.get()) live->RateButton();
  });
  UiRect& noThanks = B::Node(p, "NoThanks");
  noThanks.Anchor({0.5f, 0}).Size({460, 110}).At({0, 90});
  // The group sits on a node wrapped around the button, and it is this group, not the button, that
  // the screen gets as noThanksButton.
  UiCanvasGroup& noThanksGroup = noThanks.gameObject().AddComponent<UiCanvasGroup>();
  UiButton& skip =
      B::Button(noThanks, "RateNoThanksButton", Text("noThanks"), {460, 110}, B::ButtonStyle::Quiet);
  skip.onClick.AddListener([s = Ref<RateUsScreen>(&screen)] {
    if (RateUsScreen* live = s.get()) live->NoThanksButton();
  });

  UiText& thanks = B::Text(rect, "ThankYou", Text("thankYou"), UiStyle::TEXT_TITLE, UiStyle::PRIMARY_TOP);
  B::RectOf(thanks).Size({1000, 160}).At({0, 120});
  Outlined(thanks, 7);
  UiAnimator& thanksPop = thanks.gameObject().AddComponent<UiAnimator>();
  thanksPop.SetClip("Show", UiClips::PopIn(0.3f));
  // Starts switched off; the thank-you clip below switches it on.
  thanks.gameObject().SetActive(false);
  // The thank-you: both panels shrink away and the thanks pop up in their place.
  UiClip thankYou;
  // The event fires at time 0, so the panels start shrinking just as the thanks start to pop. The
  // listener holds Refs because the clip is stored in an animator and runs long after this
  // function has returned.
  thankYou.Event(
      0, [l = Ref<UiAnimator>(&love), st = Ref<UiAnimator>(&starsPanel), t = Ref<UiAnimator>(&thanksPop)] {
        for (UiAnimator* panel : {l.get(), st.get()})
          if (panel) panel->SetTrigger(MenuScreen::CLOSE_TRIGGER);
        // The object is switched on before its trigger is set, because it was built inactive and
        // the pop has to play on a visible object.
        if (UiAnimator* pop = t.get()) {
          pop->gameObject().SetActive(true);
          pop->SetTrigger("Show");
        }
      });
  // Alpha stays at 1 from start to end, so the track fades nothing. It keeps the root opaque and
  // stretches the clip to THANK_YOU_TIME; without it the clip would hold only an event at time 0.
  thankYou.Track(UiProperty::Alpha, {{0, 1}, {RateUsScreen::THANK_YOU_TIME, 1}});
  animator.SetClip(RateUsScreen::CLOSE_THANK_YOU, std::move(thankYou));
  // Opening again starts from the question, not the thanks.
  UiClip open = UiClips::FadeIn(0.2f);
  // The thank-you leaves its text active, so without this event the next opening would show it
  // over the question.
  open.Event(0, [t = Ref<UiAnimator>(&thanksPop)] {
    if (UiAnimator* pop = t.get()) pop->gameObject().SetActive(false);
  });
  // Uses the same trigger as the plain fade registered on this animator earlier, so it has to be
  // set after that one for the event to take part in opening.
  animator.SetClip(MenuScreen::OPEN_TRIGGER, std::move(open));

  screen.rateUsButton = &rate;
  screen.noThanksButton = &noThanksGroup;
  screen.loveTheGame = &love;
  screen.stars = &starsPanel;
}

void BuildMissions(UiRect& screens) {
  UiRect* panel = nullptr;
  MissionsScreen& screen = Dialog<MissionsScreen>(screens, "MissionsScreen", {860, 640}, panel);
  Title(*panel, Text("missions"), -60, 140);
  UiText& soon =
      B::Text(*panel, "Text", Text("comingSoon"), UiStyle::TEXT_LARGE, UiStyle::INK.WithAlpha(0.8f));
  B::RectOf(soon).Size({760, 120}).At({0, 20});
  UiButton& back = B::Button(*panel, "MissionsBackButton", Text("back"), {400, 140},
                             B::ButtonStyle::Secondary, UiIcon::ArrowLeft);
  B::RectOf(back).Anchor({0.5f, 0}).At({0, 110});
  // Back takes an argument, so it does not fit OnClick, whose action is called with none.
  back.onClick.AddListener([s = Ref<MissionsScreen>(&screen)] {
    if (MissionsScreen* live = s.get()) live->Back(false);
  });
}

// The duels panel: a screen of its own in the dialogs' look. Unlike the dialogs it takes the main
// menu's place while open and gives it back on the way out.
void BuildDuels(UiRect& screens) {
  UiRect* panel = nullptr;
  DuelsScreen& screen = Dialog<DuelsScreen>(screens, "DuelsScreen", {900, 1040}, panel);
  // Must follow the Dialog call, which has just set both flags the other way.
  screen.overlay = false;
  screen.autoOrder = true;
  // Below the environment's progress strip, which stays up at the menu.
  panel->At({0, -130});
  // Distances down from the panel's top: the trophy covers 15 to 205, the title 210 to 340, the
  // text 350 to 540, and the social row starts at 570. Making one taller means moving those below
  // it.
  UiImage& trophy = B::Icon(*panel, "DuelsTrophy", UiIcon::Trophy, 190);
  B::RectOf(trophy).Anchor({0.5f, 1}).At({0, -110});
  Title(*panel, Text("duels"), -210, 130);
  UiText& soon =
      B::Text(*panel, "Text", Text("duelsComingSoon"), UiStyle::TEXT, UiStyle::INK.WithAlpha(0.85f));
  B::RectOf(soon).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({780, 190}).At({0, -350});
  soon.wrap = true;
  soon.autoSize = true;
  soon.maxSize = UiStyle::TEXT;
  UiRect& row = B::Node(*panel, "SocialButtons");
  row.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({SocialRow::WIDTH, SocialRow::HEIGHT}).At({0, -570});
  // Build creates the buttons under the row and returns them, and the screen keeps a handle to
  // each.
  for (SocialButton* social : SocialRow::Build(row))
    screen.socialButtons.emplace_back(social);
  UiButton& back = B::Button(*panel, "DuelsBackButton", Text("back"), {400, 140}, B::ButtonStyle::Secondary,
                             UiIcon::ArrowLeft);
  B::RectOf(back).Anchor({0.5f, 0}).At({0, 110});
  OnClick(back, screen, &DuelsScreen::BackButton);
}

// A developer panel: plain and dense, over everything, with its own close button.
UiRect& DeveloperPanel(UiRect& parent, const char* name, glm::vec2 size) {
  UiImage& panel =
      B::Image(parent, name, UiImage::Shape::Rounded, Color(0.04f, 0.03f, 0.1f, 0.92f), UiStyle::RADIUS);
  B::RectOf(panel).Size(size);
  return B::RectOf(panel);
}

void BuildDebugMenu(UiRect& screens) {
  UiRect& rect = B::Node(screens, "DebugMenu");
  rect.Stretch();
  DebugMenu& menu = rect.gameObject().AddComponent<DebugMenu>();
  menu.overlay = true;
  menu.autoOrder = false;
  UiRect& panel = DeveloperPanel(rect, "DebugPanel", {940, 1280});
  UiText& title = B::Text(panel, "Title", "Debug", UiStyle::TEXT_LARGE, UiStyle::INK);
  B::RectOf(title).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({800, 100}).At({0, -24});
  // Empty until DebugMenu::SwitchPlayerVehicle writes the chosen vehicle's name into it.
  UiText& vehicle = B::Text(panel, "VehicleType", "", UiStyle::TEXT_SMALL, UiStyle::INK.WithAlpha(0.8f));
  B::RectOf(vehicle).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({860, 50}).At({0, -120});
  menu.vehicleTypeText = &vehicle;
  // One button: its object name, its visible label and the method it runs. Every action takes no
  // arguments and returns nothing, which lets one table and one OnClick call serve them all.
  struct Entry {
    const char* name;
    const char* label;
    void (DebugMenu::*action)();
  };
  // The order here is the order on screen, left to right and then down. Twelve entries fill six
  // rows, the last ending 1190 below the top of a panel 1280 tall. A thirteenth would open a row
  // running from 1210 to 1360, past the bottom edge, so the panel would have to grow.
  const Entry entries[] = {
      {"DebugRestart", "Restart", &DebugMenu::Restart},
      {"DebugResetSave", "Reset save", &DebugMenu::ResetSaveData},
      {"DebugSkipLevel", "Skip level", &DebugMenu::SkipLevel},
      {"DebugAddCoins", "+1M coins", &DebugMenu::AddCoins},
      {"DebugAddGems", "+1000 gems", &DebugMenu::AddGems},
      {"DebugAddKeys", "3 keys", &DebugMenu::AddKeys},
      {"DebugToggleFps", "FPS overlay", &DebugMenu::ToggleFPS},
      {"DebugSwitchVehicle", "Random vehicle", &DebugMenu::SwitchPlayerVehicle},
      {"DebugToggleTimer", "Level timer", &DebugMenu::ToggleLevelTimer},
      {"DebugToggleReadouts", "Speed read-outs", &DebugMenu::ToggleRaceReadouts},
      {"DebugOpenDuels", "Duels panel", &DebugMenu::OpenDuels},
      {"DebugClose", "Close", &DebugMenu::Toggle},
  };
  int index = 0;
  for (const Entry& e : entries) {
    // Close is recognised by its action and not by its position, so it keeps its style if the
    // table is reordered.
    const bool close = e.action == &DebugMenu::Toggle;
    UiButton& button = B::Button(panel, e.name, e.label, {420, 150},
                                 close ? B::ButtonStyle::Secondary : B::ButtonStyle::Quiet);
    // Index 5, for example, gives column 1 and row 2, so x is 220 and y is -190 - 340 = -530.
    // Columns at -220 and 220 with buttons 420 wide leave 20 between them.
    const int column = index % 2;
    const int row = index / 2;
    B::RectOf(button).Anchor({0.5f, 1}).Pivot({0.5f, 1}).At(
        {column == 0 ? -220.0f : 220.0f, -190.0f - 170.0f * row});
    OnClick(button, menu, e.action);
    ++index;
  }
}

void BuildSecretMenu(UiRect& screens) {
  // The holder stays active while the panel and the counter inside it start hidden, so the
  // SecretMenu component sits on a live object even when nothing shows.
  UiRect& holder = B::Node(screens, "SecretMenu");
  holder.Stretch();
  SecretMenu& secret = holder.gameObject().AddComponent<SecretMenu>();

  UiText& fps = B::Text(holder, "FpsCounter", "", UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(fps).Anchor({0, 1}).Pivot({0, 1}).Size({220, 50}).At({24, -140});
  fps.hAlign = UiText::HAlign::Left;
  fps.shadowColor = UiStyle::SHADOW;
  fps.shadowOffset = {0, -2};
  // The read-out lies over other screens, so it must not take touches meant for what is beneath
  // it.
  fps.raycastTarget = false;
  fps.gameObject().SetActive(false);

  UiRect& panel = DeveloperPanel(holder, "SecretPanel", {940, 980});
  UiText& version = B::Text(panel, "VersionText", "", UiStyle::TEXT_SMALL, UiStyle::INK);
  B::RectOf(version).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size({860, 560}).At({0, -40});
  version.hAlign = UiText::HAlign::Left;
  version.wrap = true;
  UiButton& counter = B::Button(panel, "SecretToggleFps", "FPS counter", {420, 150}, B::ButtonStyle::Quiet);
  B::RectOf(counter).Anchor({0.5f, 0}).At({-220, 120});
  OnClick(counter, secret, &SecretMenu::ToggleFpsCounter);
  UiButton& close = B::Button(panel, "SecretClose", "Close", {420, 150}, B::ButtonStyle::Secondary);
  B::RectOf(close).Anchor({0.5f, 0}).At({220, 120});
  // Hides the panel's own object and not the holder, so closing leaves the FPS counter as it was.
  close.onClick.AddListener([p = Ref<UiRect>(&panel)] {
    if (UiRect* live = p.get()) live->gameObject().SetActive(false);
  });
  panel.gameObject().SetActive(false);

  secret.versionText = &version;
  secret.secretMenu = &panel;
  // fpsCount and fpsObject refer to the same node, once as its text and once as its rect.
  secret.fpsCount = &fps;
  secret.fpsObject = &B::RectOf(fps);
}

// The level's name over the picture of a level screenshot; hidden otherwise.
void BuildLevelScreenShots(UiRect& screens) {
  UiRect& holder = B::Node(screens, "LevelScreenShots");
  holder.Stretch();
  LevelScreenShots& shots = holder.gameObject().AddComponent<LevelScreenShots>();
  UiText& name = B::Text(holder, "LevelScreenShotName", "", UiStyle::TEXT_LARGE, UiStyle::INK);
  // Over the open road between the menu's level progress and the play button.
  B::RectOf(name).Anchor({0.5f, 0.5f}).Size({1000, 110}).At({0, 60});
  name.autoSize = true;
  name.maxSize = UiStyle::TEXT_LARGE;
  name.raycastTarget = false;
  Outlined(name, 5);
  // Only the name is switched off. The holder and its component stay active, and the component
  // reaches the name through screenShotText.
  name.gameObject().SetActive(false);
  shots.screenShotText = &name;
}

}  // namespace

// Each builder adds new nodes without looking for existing ones, so a second call with the same
// parent would create a second set of every screen. The GameUI argument is not used.
void DialogsUiBuilder::Build(UiRect& screens, GameUI& /*ui*/) {
  BuildLevelScreenShots(screens);
  BuildRateUs(screens);
  BuildMissions(screens);
  BuildDuels(screens);
  BuildExitGame(screens);
  BuildDebugMenu(screens);
  BuildSecretMenu(screens);
}

}  // namespace zeno
