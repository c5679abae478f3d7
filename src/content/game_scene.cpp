#include "content/game_scene.h"

#include "content/content_pack.h"
#include "content/look_race_view.h"
#include "core/game_logic.h"
#include "platform/scene/engine.h"
#include "track/world.h"

namespace zeno {

void GameScene::Register(Engine& engine) {
  engine.scenes().Register(NAME, [](Engine& e) { Build(e); });
}

void GameScene::Build(Engine& engine) {
  // The registry first: the game state object and the world read it while they are created.
  ContentPack::Shared().RegistryTemplate().Instantiate();
  engine.CreateObject("GameLogic").AddComponent<GameLogic>();
  // Generates the environment, the track and its racers before the first frame.
  engine.CreateObject("World").AddComponent<World>();

  // --- The race on screen (rendering): camera, curved world, background scenery spots, tap to
  // play and the text overlay.
  LookRaceView::Build(engine);
}

}  // namespace zeno
