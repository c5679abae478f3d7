#include "content/look_race_view.h"

#include <array>
#include <glm/vec3.hpp>

#include "content/look_race_overlay.h"
#include "content/look_tap_to_play.h"
#include "core/game_logic.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "racers/game_camera.h"
#include "track/background_props.h"
#include "track/curved_world.h"

namespace zeno {
namespace {

// Far to the sides and ahead, inside the fog's reach so the scenery shows as a silhouette against
// the sky; the holder keeps its height while it follows the camera along the track.
constexpr std::array<glm::vec3, 6> SCENERY_SPOTS{{
    {-210, -60, 230},
    {220, -70, 260},
    {-260, -80, 300},
    {250, -50, 200},
    {-150, -90, 320},
    {170, -90, 330},
}};

void BuildCamera(Engine& engine) {
  GameObject& object = engine.CreateObject(LookRaceView::CAMERA_NAME);
  object.SetTag(LookRaceView::CAMERA_TAG);
  Camera& camera = object.AddComponent<Camera>();
  camera.SetNearClipPlane(0.5f);
  GameCamera& follow = object.AddComponent<GameCamera>();
  follow.cameraOrientations = GameCamera::DefaultOrientations();
  follow.currentOrientation = &follow.cameraOrientations[GameLogic::GameState::MainMenu];
}

void BuildScenerySpots(Engine& engine) {
  GameObject& holder = engine.CreateObject("Background Props");
  BackgroundProps& props = holder.AddComponent<BackgroundProps>();
  for (const glm::vec3& spot : SCENERY_SPOTS) {
    GameObject& point = engine.CreateObject("Spawn Point", &holder.transform());
    point.transform().SetLocalPosition(spot);
    props.envPropSpawnPoints.push_back(&point.transform());
  }
}

}  // namespace

void LookRaceView::Build(Engine& engine) {
  BuildCamera(engine);
  engine.CreateObject("Curved World").AddComponent<CurvedWorld>();
  BuildScenerySpots(engine);
  GameObject& controls = engine.CreateObject("Tap To Play");
  controls.AddComponent<LookTapToPlay>();
  controls.AddComponent<LookRaceOverlay>();
}

}  // namespace zeno
