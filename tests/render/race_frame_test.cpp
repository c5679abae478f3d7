// The real race on real pixels: the game loaded as a player starts it, drawn by the GL renderer on
// SDL's offscreen driver. The checks are regions and colour ranges, so they hold across drivers.
// ZENO_RENDER_SHOTS=folder keeps a PNG of every checked frame there for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/game_host.h"
#include "offscreen_frame.h"
#include "platform/anim/pawn_skeleton.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/sdl/window_backend.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader_globals.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_model_view.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_style.h"
#include "racers/game_camera.h"
#include "racers/pawn_char_skin.h"
#include "racers/pawn_effects.h"
#include "racers/pawn_skin.h"
#include "racers/player.h"
#include "racers/race_effects.h"
#include "racers/ragdoll.h"
#include "racers/wheel.h"
#include "registry/resource_manager.h"
#include "registry/team_skin.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "screens/level_complete_screen.h"
#include "session/game_logic.h"
#include "support/fresh_save_folder.h"
#include "track/prop_graphics.h"
#include "track/prop_skin.h"
#include "track/skybox.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {
namespace {

constexpr int WIDTH = 360;
constexpr int HEIGHT = 780;
constexpr std::uint32_t SEED = 1234;
// Two seconds of racing: the pack has set off and the camera has settled behind the player.
constexpr int RACE_FRAMES = 240;

using testing_support::Image;

using testing_support::ColorDistance;

// The sky behind row `y` (0 at the bottom) of a full-screen camera.
Color SkyAt(int y) {
  Color top = ShaderGlobals::GetColor("_SkyTopColor");
  Color bottom = ShaderGlobals::GetColor("_SkyBottomColor");
  return Color::Lerp(bottom, top, (static_cast<float>(y) + 0.5f) / static_cast<float>(HEIGHT));
}

// The box around every pixel that differs between two frames.
struct Changed {
  int count = 0;
  int minX = WIDTH, minY = HEIGHT, maxX = -1, maxY = -1;
  float centreX() const { return (static_cast<float>(minX + maxX) * 0.5f) / WIDTH; }
  float centreY() const { return (static_cast<float>(minY + maxY) * 0.5f) / HEIGHT; }
};

Changed Difference(const Image& a, const Image& b) {
  Changed c;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      if (ColorDistance(a.At(x, y), b.At(x, y)) < 0.1f) continue;
      ++c.count;
      c.minX = std::min(c.minX, x);
      c.maxX = std::max(c.maxX, x);
      c.minY = std::min(c.minY, y);
      c.maxY = std::max(c.maxY, y);
    }
  return c;
}

class RaceFrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { window = testing_support::OpenOffscreenBackend(WIDTH, HEIGHT); }
  static void TearDownTestSuite() { window.reset(); }

  void SetUp() override {
    ASSERT_TRUE(window->window().open()) << "no offscreen GL context";
    renderer().SetDrawableSize(WIDTH, HEIGHT);
    renderer().SetShowFrameRate(false);
  }
  void TearDown() override {
    host.reset();
    ShaderGlobals::Reset();
  }

  // The game started as a player starts it, in the window, up to its main menu; with the autopilot
  // driving every race when asked.
  bool Load(bool autopilot = false) {
    GameHost::Options options;
    options.backend = window.get();
    options.seed = SEED;
    options.autopilot = autopilot;
    host = std::make_unique<GameHost>(options);
    return host->Boot() && host->RunToMainMenu();
  }
  Engine& engine() { return host->engine(); }
  ScriptedInput& script() { return host->script(); }

  static GlRenderer& renderer() { return window->renderer(); }
  Image Frame(const std::string& name) {
    renderer().DrawFrame(engine());
    Image image{WIDTH, HEIGHT, renderer().ReadPixels()};
    if (const char* shots = std::getenv("ZENO_RENDER_SHOTS"))
      renderer().SaveScreenshot(std::filesystem::path(shots) / (name + ".png"));
    return image;
  }
  // Where the camera sees a point of the track `ahead` units beyond the player, in pixels.
  glm::vec3 TrackAhead(float ahead) {
    const Track* track = The::world->track;
    glm::vec3 point = track->GetPointAtPosition(The::player->position.z + ahead).position;
    return Camera::main()->WorldToScreenPoint(point);
  }
  void SetPlayerShown(bool shown) {
    for (MeshRenderer* r : The::player->gameObject().GetComponentsInChildren<MeshRenderer>())
      r->SetEnabled(shown);
  }
  void RunFrames(int frames) { host->Run(host->app().framesRun() + frames); }
  bool RaceFor(int frames) {
    if (!host->StartRace()) return false;
    RunFrames(frames);
    return true;
  }

  static inline std::unique_ptr<WindowBackend> window;
  testing_support::FreshSaveFolder saveFolder{"zeno-race-frame"};
  std::unique_ptr<GameHost> host;
};

TEST_F(RaceFrameTest, TheFirstRaceShowsSkyTrackAndPlayerWhereAPlayerLooks) {
  ASSERT_TRUE(Load(true));
  ASSERT_TRUE(RaceFor(RACE_FRAMES));
  ASSERT_NE(Camera::main(), nullptr);
  Image race = Frame("first_race");

  // The sky: a gradient from its top colour down towards its bottom colour.
  for (int y : {HEIGHT - 1, HEIGHT * 9 / 10}) {
    EXPECT_LT(ColorDistance(race.At(WIDTH / 2, y), SkyAt(y)), 0.05f) << "row " << y;
    EXPECT_LT(ColorDistance(race.At(WIDTH / 10, y), SkyAt(y)), 0.05f) << "row " << y;
  }
  EXPECT_GT(ColorDistance(SkyAt(HEIGHT - 1), SkyAt(HEIGHT / 2)), 0.05f) << "the sky is one flat colour";

  // The track where the camera looks: on screen, not sky, and lit (neither black nor blown out).
  for (float ahead : {15.0f, 40.0f, 80.0f}) {
    glm::vec3 at = TrackAhead(ahead);
    ASSERT_GT(at.z, 0) << ahead << " ahead is behind the camera";
    EXPECT_GT(at.x, WIDTH * 0.2f) << ahead;
    EXPECT_LT(at.x, WIDTH * 0.8f) << ahead;
    EXPECT_GT(at.y, 0) << ahead;
    EXPECT_LT(at.y, HEIGHT * 0.75f) << ahead;
    Color c = race.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(ColorDistance(c, SkyAt(static_cast<int>(at.y))), 0.1f) << ahead << " ahead shows the sky";
    EXPECT_GT(c.r + c.g + c.b, 0.6f) << ahead;
  }

  // The player's pawn: the pixels that change when it is hidden sit at the lower middle.
  SetPlayerShown(false);
  Image without = Frame("first_race_without_player");
  SetPlayerShown(true);
  Changed pawn = Difference(race, without);
  EXPECT_GT(pawn.count, WIDTH * HEIGHT / 500) << "the pawn is hardly drawn";
  EXPECT_GT(pawn.centreX(), 0.35f);
  EXPECT_LT(pawn.centreX(), 0.65f);
  EXPECT_GT(pawn.centreY(), 0.15f);
  EXPECT_LT(pawn.centreY(), 0.5f);
  EXPECT_LT(pawn.maxX - pawn.minX, WIDTH / 2) << "the pawn fills the screen";
}

// Shows or hides every renderer of the given objects and their children.
void SetShown(const std::vector<GameObject*>& objects, bool shown) {
  for (GameObject* o : objects)
    for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>())
      r->SetEnabled(shown);
}

TEST_F(RaceFrameTest, ACoinBurstAndAShatteredPropShowInTheRace) {
  ASSERT_TRUE(Load(true));
  ASSERT_TRUE(RaceFor(RACE_FRAMES));
  RaceEffects* effects = engine().context().Find<RaceEffects>();
  ASSERT_NE(effects, nullptr) << "a drawn race has its effects";
  const glm::vec3 ahead = The::world->track->GetPointAtPosition(The::player->position.z + 12).position;

  // The burst: what changes when only its particles are hidden is the burst, where it was played.
  effects->PlayEffect("coinCollect", ahead + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  RunFrames(4);
  std::vector<GameObject*> systems;
  for (ParticleSystem* s : engine().FindComponents<ParticleSystem>())
    if (s->particleCount() > 0) systems.push_back(&s->gameObject());
  ASSERT_FALSE(systems.empty());
  Image burst = Frame("coin_burst");
  SetShown(systems, false);
  Changed shown = Difference(burst, Frame("coin_burst_hidden"));
  SetShown(systems, true);
  EXPECT_GT(shown.count, 40) << "the coin burst is hardly drawn";
  const glm::vec3 at = Camera::main()->WorldToScreenPoint(ahead);
  EXPECT_LT(std::abs(shown.centreX() * WIDTH - at.x), WIDTH * 0.2f);

  // A prop breaks in front of the player: its pieces fly as bodies and are drawn where they fly.
  const Template* box = The::resources->defaultPropGraphics->Field(Prop::PropType::Box);
  ASSERT_NE(box, nullptr);
  PropSkin* skin = box->Instantiate(ahead, glm::quat(1, 0, 0, 0)).GetComponent<PropSkin>();
  ASSERT_TRUE(skin && skin->breakEffect) << "a box breaks into pieces";
  skin->breakEffect->transform().SetPosition(ahead);
  skin->Break({0, 4, 8});
  const std::vector<RigidBody*> pieces = skin->breakEffect->GetComponentsInChildren<RigidBody>();
  ASSERT_FALSE(pieces.empty()) << "the debris has no bodies";
  const glm::vec3 start = pieces[0]->transform().position();
  RunFrames(12);
  EXPECT_GT(glm::distance(pieces[0]->transform().position(), start), 1.0f) << "the debris does not fly";
  Image debris = Frame("prop_debris");
  SetShown({skin->breakEffect}, false);
  EXPECT_GT(Difference(debris, Frame("prop_debris_hidden")).count, 40) << "the debris is not drawn";
}

// A place a race can be in: an environment of the regular or the bonus list, and one of its
// variations.
struct Place {
  bool bonus;
  int environment, variation;
};

TEST_F(RaceFrameTest, EveryVariationOfEveryEnvironmentDrawsItsOwnSkyOverItsTrack) {
  ASSERT_TRUE(Load(true));
  std::vector<Place> places;
  for (bool bonus : {false, true}) {
    const ResourceManager* resources = The::resources.get();
    ASSERT_NE(resources, nullptr);
    const auto& list = bonus ? resources->bonusEnvironments : resources->environments;
    ASSERT_GT(list.size(), 1u);
    for (size_t e = 0; e < list.size(); ++e)
      for (size_t v = 0; v < list[e]->environmentVariations.size(); ++v)
        places.push_back({bonus, static_cast<int>(e), static_cast<int>(v)});
  }
  std::vector<Color> tops;
  for (const Place& place : places) {
    SCOPED_TRACE((place.bonus ? "bonus environment " : "environment ") + std::to_string(place.environment) +
                 " variation " + std::to_string(place.variation));
    Var::gameSaveData.transitionLevelActive = place.bonus;
    Var::gameSaveData.levelPack.bonusLevel = place.environment;
    Var::gameSaveData.environmentId = place.environment;
    Var::gameSaveData.environmentStageId = place.variation;
    // A bonus level draws its variation at random: build it again until it is the one asked for.
    const auto& wanted = [&]() -> const Environment::EnvironmentVariation& {
      const ResourceManager& resources = *The::resources.get();
      const auto& list = place.bonus ? resources.bonusEnvironments : resources.environments;
      return list[static_cast<size_t>(place.environment)]
          ->environmentVariations[static_cast<size_t>(place.variation)];
    };
    for (int tries = 0; tries < 20; ++tries) {
      ASSERT_TRUE(host->Reload());
      if (The::world->currentVariation && The::world->currentVariation->Name == wanted().Name) break;
    }
    ASSERT_NE(The::world->currentVariation, nullptr);
    ASSERT_EQ(The::world->currentVariation->Name, wanted().Name);
    ASSERT_TRUE(RaceFor(RACE_FRAMES / 2));
    const Skybox& sky = *The::world->currentVariation->skybox;
    Image image = Frame("environment_" + The::world->currentVariation->Name);
    // The top of the screen is this variation's sky, the track ahead is not.
    Color top = image.At(WIDTH / 2, HEIGHT - 1);
    EXPECT_LT(ColorDistance(top, sky.topColor), 0.06f);
    glm::vec3 at = TrackAhead(30);
    Color track = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_GT(ColorDistance(track, SkyAt(static_cast<int>(at.y))), 0.1f);
    for (const Color& other : tops)
      EXPECT_GT(ColorDistance(top, other), 0.03f) << "two places share a sky";
    tops.push_back(top);
  }
  Var::gameSaveData.transitionLevelActive = false;
}

// Where a finger must touch to press a widget: its centre in screen pixels.
glm::vec2 PixelsOf(Engine& engine, const char* name) {
  UiCanvas* canvas = engine.FindComponent<UiCanvas>();
  if (!canvas) return {-1, -1};
  canvas->UpdateLayout();
  GameObject* object = canvas->FindShown(name);
  UiRect* rect = object ? object->GetComponent<UiRect>() : nullptr;
  return rect ? canvas->CanvasToScreen(rect->CanvasCenter()) : glm::vec2(-1, -1);
}

TEST_F(RaceFrameTest, InAClosedTunnelTheFrameIsTheSameWithTheOutsideKeptToItsFarOpening) {
  ASSERT_TRUE(Load(true));
  // A later level, whose track has roofed stretches; past the rating question that would cover
  // the start button.
  Var::gameSaveData.levelPack.allTutorialsFinished = true;
  Var::gameSaveData.levelPack.overallLevel = 8;
  Var::gameSaveData.showedRateUs = true;
  ASSERT_TRUE(host->Reload());
  ASSERT_TRUE(RaceFor(RACE_FRAMES));
  int compared = 0;
  for (int step = 0; step < 60 && compared < 3; ++step) {
    RunFrames(20);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const std::optional<Camera::Enclosure> enclosure = camera->enclosure();
    if (!enclosure) continue;
    // A colour no frame has, so a pixel that nothing covered shows.
    renderer().ClearNextFrame(Color(1, 0, 1, 1));
    const Image kept = Frame("tunnel_" + std::to_string(compared));
    const int trianglesKept = renderer().stats().triangles;
    camera->SetEnclosure(std::nullopt);
    const Image whole = Frame("tunnel_whole_" + std::to_string(compared));
    const int trianglesWhole = renderer().stats().triangles;
    camera->SetEnclosure(enclosure);
    EXPECT_TRUE(kept.rgba == whole.rgba)
        << "frame " << host->app().framesRun() << ": " << Difference(kept, whole).count << " pixels differ";
    EXPECT_LT(trianglesKept, trianglesWhole) << "the walls hide some of the scenery";
    ++compared;
  }
  EXPECT_EQ(compared, 3) << "the race drives through closed stretches of pipe";
}

TEST_F(RaceFrameTest, ATapOnTheStartAreaStartsTheRaceAndATapOnTheTitleDoesNot) {
  ASSERT_TRUE(Load());
  ASSERT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
  script().TapAtFrame(engine().time().frameCount + 1, {WIDTH / 2.0f, HEIGHT * 0.85f}, 3);
  RunFrames(5);
  EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::MainMenu);
  const glm::vec2 button = PixelsOf(engine(), "StartButton");
  ASSERT_GE(button.x, 0) << "no start button on screen";
  script().TapAtFrame(engine().time().frameCount + 1, button, 3);
  RunFrames(5);
  EXPECT_EQ(The::gameLogic->CurrentGameState(), GameLogic::GameState::Gameplay);
}

TEST_F(RaceFrameTest, TheContinueButtonAfterTheLevelIsCompletePlaysTheNextRace) {
  ASSERT_TRUE(Load());
  GameLogic* first = The::gameLogic.get();
  first->SetCurrentGameState(GameLogic::GameState::LevelComplete);
  RunFrames(3);
  // The finger that steered over the line is not a request to go on: there is no button yet.
  EXPECT_LT(PixelsOf(engine(), "ContinueButton").x, 0);
  RunFrames(static_cast<int>(1.5 * 120));
  const glm::vec2 button = PixelsOf(engine(), "ContinueButton");
  ASSERT_GE(button.x, 0) << "no continue button on screen";
  script().TapAtFrame(engine().time().frameCount + 1, button);
  RunFrames(120);
  ASSERT_NE(The::gameLogic.get(), nullptr);
  EXPECT_NE(The::gameLogic.get(), first) << "the scene was not reloaded";
}

// The player's racer shown in a UI rectangle, as the shop and the reward pop-up show items: a copy
// of its look stands on the view's stage, drawn in the rectangle over a panel, while the racer
// itself stays where it stands.
TEST_F(RaceFrameTest, APreviewInTheUiShowsACopyOfThePlayersRacer) {
  ASSERT_TRUE(Load());
  UiCanvas& canvas = *engine().FindComponent<UiCanvas>();
  UiImage& panel = UiBuilder::Image(canvas.root(), "PreviewPanel", UiImage::Shape::Rect, UiStyle::INK_DARK);
  UiBuilder::RectOf(panel).Size({700, 700});
  UiModelView& view = UiBuilder::ModelView(UiBuilder::RectOf(panel), "Preview", {700, 700});
  // The racer puts on its looks in its first frames at the menu.
  RunFrames(2);
  view.ShowCopyOf(The::player->gameObject());
  const glm::vec3 standsAt = The::player->transform().position();
  RunFrames(2);
  const Image image{WIDTH, HEIGHT, renderer().ReadPixels()};
  if (const char* shots = std::getenv("ZENO_RENDER_SHOTS"))
    renderer().SaveScreenshot(std::filesystem::path(shots) / "preview.png");
  canvas.UpdateLayout();
  glm::vec2 lo, hi;
  UiBuilder::RectOf(view).CanvasBounds(lo, hi);
  lo = canvas.CanvasToScreen(lo);
  hi = canvas.CanvasToScreen(hi);
  int racer = 0;
  int total = 0;
  for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y) - 1; ++y)
    for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x) - 1; ++x) {
      ++total;
      if (ColorDistance(image.At(x, y), UiStyle::INK_DARK) > 0.15f) ++racer;
    }
  ASSERT_GT(total, 0);
  EXPECT_GT(racer, total / 20) << "the racer's copy shows over the panel";
  EXPECT_LT(racer, total * 9 / 10) << "the panel shows around it";
  EXPECT_EQ(The::player->transform().position(), standsAt);
}

// The HUD over a race, as drawn: the place, the progress bar, the keys and the balances each change
// the picture where they stand, and the bar is filled in its own colour.
TEST_F(RaceFrameTest, TheHudDrawsThePlaceProgressKeysAndBalancesWhereTheyBelong) {
  ASSERT_TRUE(Load(true));
  ASSERT_TRUE(RaceFor(RACE_FRAMES));
  UiCanvas& canvas = *engine().FindComponent<UiCanvas>();
  RunFrames(1);
  const Image with{WIDTH, HEIGHT, renderer().ReadPixels()};
  const int callsWith = renderer().stats().drawCalls;
  if (const char* shots = std::getenv("ZENO_RENDER_SHOTS"))
    renderer().SaveScreenshot(std::filesystem::path(shots) / "hud.png");
  canvas.SetEnabled(false);
  RunFrames(1);
  const Image without{WIDTH, HEIGHT, renderer().ReadPixels()};
  const int callsWithout = renderer().stats().drawCalls;
  canvas.SetEnabled(true);
  canvas.UpdateLayout();
  for (const char* name : {"PlaceText", "ProgressBar", "Keys", "Coins", "Gems"}) {
    GameObject* object = canvas.FindShown(name);
    ASSERT_NE(object, nullptr) << name;
    glm::vec2 lo, hi;
    object->GetComponent<UiRect>()->CanvasBounds(lo, hi);
    lo = canvas.CanvasToScreen(lo);
    hi = canvas.CanvasToScreen(hi);
    int changed = 0;
    int total = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(HEIGHT, static_cast<int>(hi.y)); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(WIDTH, static_cast<int>(hi.x)); ++x) {
        ++total;
        if (ColorDistance(with.At(x, y), without.At(x, y)) > 0.1f) ++changed;
      }
    ASSERT_GT(total, 0) << name << " lies off the screen";
    EXPECT_GT(changed, total / 8) << name << " is not drawn where it stands";
  }
  // The filled part of the bar shows the progress colour; past the fill, the dark track.
  const auto* fill = canvas.FindShown("Fill")->GetComponent<UiImage>();
  ASSERT_GT(fill->fillAmount, 0.02f);
  glm::vec2 lo, hi;
  fill->gameObject().GetComponent<UiRect>()->CanvasBounds(lo, hi);
  const glm::vec2 inFill =
      canvas.CanvasToScreen({lo.x + (hi.x - lo.x) * fill->fillAmount * 0.5f, (lo.y + hi.y) * 0.5f});
  EXPECT_LT(ColorDistance(with.At(static_cast<int>(inFill.x), static_cast<int>(inFill.y)), UiStyle::PROGRESS),
            0.2f);
  // Text and shapes of the whole UI batch into a handful of draw calls, not one per glyph: shapes
  // and text draw apart (shapes need no texture read), merged wherever nothing between overlaps.
  EXPECT_GT(callsWith, callsWithout);
  EXPECT_LE(callsWith - callsWithout, 6);
}

// The camera close beside the player, the game camera stopped, so the pawn fills the frame.
void CloseUpOnPlayer() {
  The::camera->SetEnabled(false);
  Transform& eye = Camera::main()->transform();
  const Transform& pawn = The::player->transform();
  const glm::vec3 target = pawn.position() + pawn.up() * 1.4f;
  const glm::vec3 from = target + pawn.right() * 2.6f - pawn.forward() * 3.2f + pawn.up() * 0.8f;
  eye.SetPositionAndRotation(from, glm::quatLookAtLH(glm::normalize(target - from), pawn.up()));
  eye.ResetInterpolation();
}

// The camera close beside a point, looking at it from the track's side and above.
void CloseUpOn(const glm::vec3& target) {
  The::camera->SetEnabled(false);
  Transform& eye = Camera::main()->transform();
  const glm::vec3 from = target + glm::vec3(2.4f, 1.6f, -2.8f);
  eye.SetPositionAndRotation(from, glm::quatLookAtLH(glm::normalize(target - from), glm::vec3(0, 1, 0)));
  eye.ResetInterpolation();
}

TEST_F(RaceFrameTest, TheBoardRocksAsItRidesAndACrashedRiderFliesOffLimpAndIsSeatedAgain) {
  ASSERT_TRUE(Load(true));
  ASSERT_TRUE(RaceFor(RACE_FRAMES));
  Player& player = *The::player.get();
  ASSERT_TRUE(player.vehicleSkin && player.vehicleSkin->vehicleTransform);
  ASSERT_FALSE(player.charSkins.empty());
  CharSkin& rider = *player.charSkins.front();
  ASSERT_NE(rider.skeleton, nullptr);

  // Riding: the board's body rocks on its wheels from frame to frame.
  const Transform& model = *player.vehicleSkin->vehicleTransform;
  float low = 1, high = -1;
  for (int frame = 0; frame < 60; ++frame) {
    RunFrames(1);
    low = std::min(low, model.localPosition().y);
    high = std::max(high, model.localPosition().y);
  }
  EXPECT_GT(high - low, 0.005f) << "the board does not rock";

  // A crash: the rider flies off as a body of its own and its limbs swing loose as it goes.
  player.Death(glm::vec3(0, 8, 6), Pawn::DeathType::Explosion, nullptr);
  RunFrames(2);
  ASSERT_EQ(rider.transform().parent(), nullptr) << "the rider stayed seated";
  EXPECT_TRUE(rider.animator->GetBool(PawnRagdoll::LIMP_BOOL));
  const Transform& arm = *rider.skeleton->bones.armL;
  glm::quat last = arm.localRotation();
  float swung = 0;
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    swung += glm::degrees(glm::angle(glm::inverse(last) * arm.localRotation()));
    last = arm.localRotation();
  }
  EXPECT_GT(swung, 30) << "the thrown rider's arm hangs stiff";
  Image thrown = Frame("rider_thrown");
  SetShown({&rider.gameObject()}, false);
  EXPECT_GT(Difference(thrown, Frame("rider_thrown_hidden")).count, 20) << "the thrown rider is not drawn";
  SetShown({&rider.gameObject()}, true);
  // A look from close by once it has come down (kept for a person to look at).
  RunFrames(30);
  CloseUpOn(rider.skeleton->bones.belly->position());
  Frame("rider_thrown_close");
  The::camera->SetEnabled(true);

  // The pawn comes back with its rider in the seat, riding again.
  for (int frame = 0; frame < 1200 && rider.transform().parent() == nullptr; ++frame)
    RunFrames(1);
  ASSERT_NE(rider.transform().parent(), nullptr) << "the rider was never seated again";
  EXPECT_FALSE(rider.animator->GetBool(PawnRagdoll::LIMP_BOOL));
  RunFrames(30);
  Frame("rider_seated_again");
}

TEST_F(RaceFrameTest, ThePlayersRiderMovesItsWheelsTurnAndItsTeamColourShows) {
  ASSERT_TRUE(Load(true));
  ASSERT_TRUE(RaceFor(RACE_FRAMES));
  Player& player = *The::player;
  ASSERT_NE(player.vehicleSkin, nullptr);
  ASSERT_FALSE(player.charSkins.empty());
  const TeamSkin* team = player.teamSkin ? player.teamSkin->record<TeamSkin>() : nullptr;
  ASSERT_NE(team, nullptr);
  // A boost shows the trail; it fades in over half a second.
  player.effects->trailObject->SetActive(true);
  player.effects->TrailFadeIn(0.5f);
  // The leader's crown pops in over the head.
  player.ToggleRewardObject(true);
  RunFrames(90);
  ASSERT_NE(player.rewardObject, nullptr);
  EXPECT_TRUE(player.rewardObject->activeInHierarchy());
  CloseUpOnPlayer();
  RunFrames(1);
  Image close = Frame("pawn_close");

  // The rider's shirt and cap and the board's stripe: hiding only the team-coloured parts changes
  // a good part of the pawn, and what shows there is the team colour.
  std::vector<MeshRenderer*> teamParts = player.vehicleSkin->teamColorRenderers;
  for (CharSkin* rider : player.charSkins)
    teamParts.insert(teamParts.end(), rider->teamColorRenderers.begin(), rider->teamColorRenderers.end());
  ASSERT_FALSE(teamParts.empty());
  const auto hideTeam = [&](bool shown) {
    for (MeshRenderer* r : teamParts)
      r->SetEnabled(shown);
  };
  hideTeam(false);
  Image plain = Frame("pawn_close_without_team_parts");
  hideTeam(true);
  const auto hueNear = [&](const Color& c) {
    // Lighting scales the colour; its proportions stay the team colour's.
    const float sum = c.r + c.g + c.b, teamSum = team->color.r + team->color.g + team->color.b;
    return sum > 0.15f && std::abs(c.r / sum - team->color.r / teamSum) < 0.08f &&
           std::abs(c.g / sum - team->color.g / teamSum) < 0.08f;
  };
  int changed = 0, inTeamColour = 0;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      if (ColorDistance(close.At(x, y), plain.At(x, y)) < 0.1f) continue;
      ++changed;
      inTeamColour += hueNear(close.At(x, y)) ? 1 : 0;
    }
  EXPECT_GT(changed, WIDTH * HEIGHT / 200) << "the team-coloured parts hardly show";
  EXPECT_GT(inTeamColour, changed * 3 / 4) << "the team-coloured parts are not in the team colour";

  // The trail: a ribbon behind the board, drawn in the team colour.
  ASSERT_NE(player.effects->trailRenderer, nullptr);
  EXPECT_GT(player.effects->trailRenderer->points().size(), 3u) << "no trail is laid";
  std::vector<GameObject*> ribbon;
  for (MeshRenderer* r : MeshRenderer::Active())
    if (r->gameObject().name() == player.effects->trailObject->name() + " Trail")
      ribbon.push_back(&r->gameObject());
  ASSERT_EQ(ribbon.size(), 1u) << "the trail has no ribbon to draw";
  SetShown(ribbon, false);
  Image noTrail = Frame("pawn_close_without_trail");
  SetShown(ribbon, true);
  int trail = 0, trailInColour = 0;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      if (ColorDistance(close.At(x, y), noTrail.At(x, y)) < 0.06f) continue;
      ++trail;
      // The ribbon is see-through: what it adds to the picture leans towards the team colour.
      const Color added{close.At(x, y).r - noTrail.At(x, y).r, close.At(x, y).g - noTrail.At(x, y).g,
                        close.At(x, y).b - noTrail.At(x, y).b, 1};
      const glm::vec3 towards(added.r, added.g, added.b),
          teamRgb(team->color.r, team->color.g, team->color.b);
      const glm::vec3 fromGrey = teamRgb - glm::vec3((teamRgb.r + teamRgb.g + teamRgb.b) / 3);
      trailInColour += glm::dot(towards, fromGrey) > 0 ? 1 : 0;
    }
  EXPECT_GT(trail, 100) << "the trail is hardly drawn";
  EXPECT_GT(trailInColour, trail * 3 / 4) << "the trail is not in the team colour";

  // The wheels turn between two drawn frames.
  const Wheel* wheel = player.vehicleSkin->wheels.empty() ? nullptr : player.vehicleSkin->wheels.front();
  ASSERT_NE(wheel, nullptr);
  const glm::quat before = wheel->wheelTransform->localRotation();
  RunFrames(1);
  EXPECT_GT(1 - std::abs(glm::dot(before, wheel->wheelTransform->localRotation())), 1e-5f);
}

}  // namespace
}  // namespace zeno
