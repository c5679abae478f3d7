#include "host/game_scene.h"

#include "audio/audio_manager.h"
#include "audio/game_music.h"
#include "audio/haptics_switch.h"
#include "content/content_pack.h"
#include "content/tunnel_enclosure.h"
#include "effects/object_pooling.h"
#include "effects/race_effect_player.h"
#include "localization/localization_manager.h"
#include "pickups/pickup_layer.h"
#include "pickups/track_pickup_service.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/frame_drawing.h"
#include "platform/scene/engine.h"
#include "racers/game_camera.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "racers/race_sounds.h"
#include "racers/ragdoll.h"
#include "screens/game_ui_builder.h"
#include "screens/look_race_view.h"
#include "session/game_logic.h"
#include "shop/shop_builder.h"
#include "startup/zeno_rally_initializer.h"
#include "track/world.h"

namespace zeno {

void GameScene::Build(Engine& engine) {
  // The registry first: the game state object and the world read it while they are created.
  ContentPack::Shared().RegistryTemplate().Instantiate();
  // The game's own text table; it outlives the scene, and a reload's copy gives way to it.
  engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  // Sound: the mixer controller and the pool every sound plays through.
  engine.CreateObject("AudioManager").AddComponent<AudioManager>();
  engine.CreateObject("ObjectPooling").AddComponent<ObjectPooling>();
  engine.CreateObject("HapticsSwitch").AddComponent<HapticsSwitch>();

  GameLogic& logic = engine.CreateObject("GameLogic").AddComponent<GameLogic>();
  // A game scene started without the loading scene brings the game up itself, as soon as the
  // game state object exists and before anything reads the progress.
  if (!GameInitializer::initialized) ZenoRallyInitializer::EnsureInitialized(engine);
  // The track kit puts pieces, props and pawns on the default layer, so every query sees them all;
  // pickups sit on their own layer, which only the racers' triggers meet.
  // Debris is only made where frames are drawn, so no racer's ray may meet it: a race plays the
  // same in the window and headless.
  // Thrown riders fly in the race, but as bodies that knock racers out, not as floor or walls.
  const LayerMask unseen = PICKUP_LAYER_BIT | PhysicsLayers::Bit(Player::DEBRIS_LAYER) |
                           PhysicsLayers::Bit(PawnRagdoll::RIDER_LAYER);
  logic.groundLayers = PhysicsLayers::ALL & ~unseen;
  logic.solidLayers = PhysicsLayers::ALL & ~unseen;
  if (PhysicsWorld* physics = engine.Get<PhysicsWorld>()) {
    PhysicsLayers& layers = physics->layers();
    layers.SetName(PICKUP_LAYER, "Pickup");
    layers.SetName(PawnRagdoll::RIDER_LAYER, "Rider");
    for (int layer = 1; layer < PhysicsLayers::COUNT; ++layer) {
      layers.SetCollision(PICKUP_LAYER, layer, false);
      // Only the track, the racers and the props; never drawn-only debris.
      layers.SetCollision(PawnRagdoll::RIDER_LAYER, layer, false);
    }
  }
  engine.CreateObject("Pickups").AddComponent<TrackPickupService>();
  logic.gameObject().AddComponent<GameMusic>();

  // Particles only where frames are drawn: a headless race asks the null effects and plays none.
  if (engine.context().Get<FrameDrawing>().drawsFrames())
    engine.CreateObject("Effects").AddComponent<RaceEffectPlayer>();

  engine.CreateObject("RaceLogic").AddComponent<RaceLogic>();
  engine.CreateObject("RaceSounds").AddComponent<RaceSounds>();
  // Generates the environment, the track and its racers before the first frame.
  engine.CreateObject("World").AddComponent<World>();

  GameObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  cameraObject.AddComponent<AudioListener>();
  GameCamera& camera = cameraObject.AddComponent<GameCamera>();
  camera.cameraOrientations = GameCamera::DefaultOrientations();
  camera.currentOrientation = &camera.cameraOrientations[GameLogic::GameState::MainMenu];

  // --- The race on screen: the curved world and background scenery spots, what a closed stretch
  // of pipe hides, then the UI.
  LookRaceView::Build(engine);
  engine.CreateObject("Tunnel Enclosure").AddComponent<TunnelEnclosure>();
  GameUI& ui = GameUiBuilder::Build(engine);
  ShopBuilder::Build(ui);
}

}  // namespace zeno
