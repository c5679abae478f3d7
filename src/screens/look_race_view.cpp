#include "screens/look_race_view.h"

#include <array>
#include <glm/vec3.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "track/background_props.h"
#include "track/curved_world.h"
#include "track/sky_clouds.h"

namespace zeno {
namespace {

// Ahead and to both sides, inside the fog's reach so the scenery shows as a silhouette against the
// sky; a tall phone screen sees little to the sides, so the shapes stand near the view's edges and
// rise over the pipe's rim there. The holder keeps its height while it follows the camera along
// the track.
constexpr std::array<glm::vec3, 6> SCENERY_SPOTS{{
    {-75, -85, 250},
    {80, -75, 255},
    {-130, -70, 215},
    {135, -65, 220},
    {-55, -95, 255},
    {60, -90, 258},
}};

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
  engine.CreateObject("Curved World").AddComponent<CurvedWorld>();
  BuildScenerySpots(engine);
  engine.CreateObject("Sky Clouds").AddComponent<SkyClouds>();
}

}  // namespace zeno
