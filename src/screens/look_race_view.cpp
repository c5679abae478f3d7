#include "screens/look_race_view.h"

#include <array>
#include <glm/vec3.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "track/background_props.h"
#include "track/curved_world.h"

namespace zeno {
namespace {

// Far to the sides and ahead, inside the fog's reach so the scenery shows as a silhouette against
// the sky; the holder keeps its height while it follows the camera along the track.
constexpr std::array<glm::vec3, 6> SCENERY_SPOTS{{
    {-170, -50, 160},
    {180, -50, 180},
    {-220, -60, 120},
    {200, -60, 110},
    {-140, -70, 200},
    {150, -70, 210},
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
}

}  // namespace zeno
