/*
 * Steps the game through a number of races in a row and writes one result line for each. Run
 * creates a Session, whose Start loads the scene and waits for the main menu; PlayRace then starts
 * the race and steps frames until it ends or runs out of time, and NextRace reloads the scene and
 * waits again. A reload replaces the scene's objects, so the global The pointers are read afresh
 * in each step instead of being kept. RunHeadlessRaces adds a physics world where needed and turns
 * the number of results into an exit status.
 */
#include "racers/race_runner.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ostream>

#include "content/content_pack.h"
#include "core/game_logic.h"
#include "core/game_save_data.h"
#include "core/the.h"
#include "core/var.h"
#include "platform/app/app.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/time/clock.h"
#include "racers/autopilot.h"
#include "racers/game_camera.h"
#include "racers/pawn.h"
#include "racers/player.h"
#include "racers/race_logic.h"
#include "track/level_plan.h"
#include "track/path_node.h"
#include "track/prop.h"
#include "track/track_piece.h"
#include "track/track_piece_content.h"
#include "track/track_piece_skin.h"
#include "track/track.h"
#include "track/world.h"

namespace zeno {

namespace {

using GameState = GameLogic::GameState;

constexpr const char* GAME_SCENE = "Game";
constexpr const char* LOADING_SCENE = "Loading";
// After the finish the result is recorded once the finish-throw window closes and a short pause
// passes; give it this much game time before the scene reloads.
constexpr double RESULT_SETTLE_SECONDS = 0.5;

// Game time, not wall time, so the limits measured with it do not depend on how fast the frames
// are computed.
double GameSeconds(const Engine& engine) {
  return static_cast<double>(engine.time().gameMicros) / static_cast<double>(TimeState::MICROS);
}

// The race scene as the game composes it: the game state object, the registry, the race order, the
// world that builds the level and the camera. Used when no "Game" scene is registered.
void BuildRaceScene(Engine& engine) {
  // The registry comes first: the game state object resolves the remote content names against it.
  ContentPack::Shared().RegistryTemplate().Instantiate();
  GameLogic& logic = engine.CreateObject("GameLogic").AddComponent<GameLogic>();
  logic.groundLayers = PhysicsLayers::ALL;
  logic.solidLayers = PhysicsLayers::ALL;
  engine.CreateObject("RaceLogic").AddComponent<RaceLogic>();
  engine.CreateObject("World").AddComponent<World>();
  GameObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>();
  GameCamera& camera = cameraObject.AddComponent<GameCamera>();
  camera.cameraOrientations = GameCamera::DefaultOrientations();
  // Points into the camera's own table, so the table has to be filled first, and replacing it
  // later means setting this pointer again.
  camera.currentOrientation = &camera.cameraOrientations[GameState::MainMenu];
}

// One session spans all the races of a run on the same engine. It keeps references to the engine
// and the options, so both must outlive it.
class Session {
 public:
  Session(Engine& engine, const RaceRunner::Options& options, ScriptedInput* script)
      : engine_(engine), options_(options), script_(script), clock_(options.frameRate), app_(engine, clock_) {}

  bool Start() {
    // A scene already registered under this name wins; the built-in one only fills the gap.
    if (!engine_.scenes().Has(GAME_SCENE)) engine_.scenes().Register(GAME_SCENE, BuildRaceScene);
    // When the loading scene goes first, nothing here loads the game scene after it. AwaitMainMenu
    // just steps frames until a game state object in its main menu turns up.
    engine_.scenes().LoadSceneImmediately(engine_.scenes().Has(LOADING_SCENE) ? LOADING_SCENE : GAME_SCENE);
    return AwaitMainMenu();
  }

  RaceRunner::RaceResult PlayRace() {
    RaceRunner::RaceResult result;
    // The stored level counts from 0, the reported one from 1. Level and kind are read before the
    // race, so they name the level played even if the save moves on at the finish.
    result.level = Var::gameSaveData.levelPack.overallLevel + 1;
    result.levelKind = LevelKind();
    // The finger of a person tapping start is already down when the race begins.
    app_.frame();
    app_.frame();
    GameLogic* logic = The::gameLogic.get();
    Player* player = The::player.get();
    // The race still yields a result, with only level and kind filled in, so Run prints a line for
    // it and counts it.
    if (logic == nullptr || player == nullptr) {
      log::Error("The race scene has no {}", logic == nullptr ? "game state object" : "player");
      return result;
    }
    logic->StartGame();
    // Any value of the variable turns the trace on. It goes to stderr, apart from the result
    // lines.
    if (std::getenv("ZENO_TRACE")) {
      for (TrackPiece* piece : The::world->track->allTrackPieces) {
        std::string lanes;
        // Floor segment types, a slash, then roof types: floor 0, 1, 1 and roof 0, 0, 0 print as
        // 011/000.
        if (piece->trackPieceSkin) { for (auto t : piece->trackPieceSkin->floorSegmentTypes) lanes += std::to_string((int)t); lanes += "/"; for (auto t : piece->trackPieceSkin->roofSegmentTypes) lanes += std::to_string((int)t); }
        fmt::print(stderr, "piece {} {:.0f}-{:.0f} {} lanes {} content {}\n", piece->gameObject().name(), piece->startTrackPosition, piece->endTrackPosition, (int)piece->shape, lanes, piece->trackPieceContent ? piece->trackPieceContent->gameObject().name() : "-");
      }
      for (Prop* prop : The::world->track->props) fmt::print(stderr, "prop {} at {:.0f} type {} blocker {} body {} world ({:.1f},{:.1f},{:.1f})\n", prop->gameObject().name(), prop->position, (int)prop->type, prop->pawnBlocker, prop->body != nullptr, prop->transform().position().x, prop->transform().position().y, prop->transform().position().z);
    }
    const double start = GameSeconds(engine_);
    // The time limit only stops the stepping. The result then keeps `finished` false, because
    // Summarise takes it from the player.
    while (!Finished() && GameSeconds(engine_) - start < options_.maxRaceSeconds) {
      app_.frame();
      // Prints every 60th frame, which is twice a second at 120 frames per second, or every frame
      // when the value starts with 2.
      if (std::getenv("ZENO_TRACE") && (engine_.time().frameCount % 60 == 0 || (std::getenv("ZENO_TRACE")[0]=='2'))) {
        Player* p = The::player.get();
        // Absent things print as markers: -99 for the line without an autopilot, -1 for a missing
        // path node. `fin` is the index of the last Finish node in the list.
        fmt::print(stderr, "t={:.1f} pos=({:.1f},{:.1f},{:.1f}) vel=({:.1f},{:.1f},{:.1f}) dir={:.1f} dt={:.1f} g={} mode={} dead={} drv={} touch={} acc={} death={} floor={} seg={} plat={} line={} node={} fin={} next={} nn={} np={:.1f} pp={:.1f} len={:.1f}\n",
          GameSeconds(engine_)-start, p->position.x, p->position.y, p->position.z, p->velocity.x, p->velocity.y, p->velocity.z,
          p->direction, p->directionTarget, p->grounded, (int)p->physicsMode, p->dead, p->driving, p->touching, p->accelerating, (int)p->deathType, p->floorObjectFound, (int)p->currentGroundSegmentType, p->currentTrackPiece ? p->currentTrackPiece->physics.platformCollisionDetection : false,
          engine_.FindComponent<Autopilot>() ? engine_.FindComponent<Autopilot>()->targetLine() : -99.f, p->previousPathNode ? p->previousPathNode->index : -1, [&]{ int f=-1; for (auto* n : The::world->track->pathNodes) if (n->nodeType==PathNode::PathNodeType::Finish) f=n->index; return f;}(), p->nextPathNode ? p->nextPathNode->index : -1, p->nextPathNode && p->nextPathNode->nextNode ? p->nextPathNode->nextNode->index : -1, p->nextPathNode ? p->nextPathNode->position : -1.f, p->previousPathNode ? p->previousPathNode->position : -1.f, p->TrackLength());
      }
    }
    Summarise(result);
    return result;
  }

  // Lets the result settle and reloads the scene for the next race.
  bool NextRace() {
    const double settleUntil = GameSeconds(engine_) + RESULT_SETTLE_SECONDS;
    while (GameSeconds(engine_) < settleUntil) app_.frame();
    // Noted before the reload, because the old object can still be there for some frames and must
    // not pass for the new scene's.
    previousLogic_ = The::gameLogic;
    if (GameLogic* logic = The::gameLogic.get())
      logic->RestartScene(0);
    else
      engine_.scenes().LoadScene(GAME_SCENE);
    return AwaitMainMenu();
  }

 private:
  bool AwaitMainMenu() {
    // Counts frames rather than game time, so the wait ends even if game time stands still.
    for (int frame = 0; frame < options_.maxSetupFrames; ++frame) {
      app_.frame();
      GameLogic* logic = The::gameLogic.get();
      // On the first call previousLogic_ is empty, so whichever game state object appears counts
      // as fresh.
      const bool fresh = logic != nullptr && !(previousLogic_ == logic);
      if (fresh && logic->CurrentGameState() == GameState::MainMenu && The::player.get() != nullptr) {
        AddAutopilot();
        return true;
      }
    }
    log::Error("The game scene did not reach its main menu within {} frames", options_.maxSetupFrames);
    return false;
  }

  void AddAutopilot() {
    // Runs after each load, since the autopilot lives in an object of the engine and may go with
    // the old scene. One that is still there is kept, not doubled.
    if (!options_.autopilot || script_ == nullptr || engine_.FindComponent<Autopilot>() != nullptr) return;
    engine_.CreateObject("Autopilot").AddComponent<Autopilot>().input = script_;
  }

  bool Finished() const {
    const Player* player = The::player.get();
    const GameLogic* logic = The::gameLogic.get();
    // Losing the player or the game state object also ends the stepping, so this means "stop", not
    // "crossed the line".
    if (player == nullptr || logic == nullptr) return true;
    return player->raceFinished || logic->CurrentGameState() != GameState::Gameplay;
  }

  std::string LevelKind() const {
    const World* world = The::world.get();
    if (world == nullptr || world->track == nullptr) return "none";
    return LevelPlan::KindName(world->track->kind());
  }

  void Summarise(RaceRunner::RaceResult& result) const {
    const Player* player = The::player.get();
    if (player == nullptr) return;
    if (GameRace* race = GameLogic::Race()) result.place = race->PlayerPlace();
    // Covers a scene without a race order object, where the place is still 0.
    if (result.place <= 0) result.place = player->racePosition;
    result.pawns = static_cast<int>(Pawn::AllInStepOrder().size());
    result.finished = player->raceFinished;
    // An unfinished race is timed up to now. Started at 2.0 and finished at 47.25, a race reports
    // 45.25 seconds; given up at the limit, it reports roughly maxRaceSeconds.
    const double end = player->raceFinished ? player->raceFinishTime : GameSeconds(engine_);
    result.raceSeconds = end - player->raceStartTime;
    result.flips = player->raceFlips;
    result.coins = player->coins;
    result.gems = player->gems;
    result.deaths = player->deaths;
  }

  Engine& engine_;
  const RaceRunner::Options& options_;
  ScriptedInput* script_;
  VirtualClock clock_;
  App app_;
  Ref<GameLogic> previousLogic_;
};

}  // namespace

std::string RaceRunner::RaceResult::ToJson() const {
  // Doubled braces print as single ones. The kind is inserted as it is, so it must not contain
  // characters that JSON needs escaped.
  return fmt::format(
      "{{\"level\":{},\"kind\":\"{}\",\"place\":{},\"pawns\":{},\"seconds\":{:.3f},\"flips\":{},\"coins\":{},"
      "\"gems\":{},\"deaths\":{},\"finished\":{}}}",
      level, levelKind, place, pawns, raceSeconds, flips, coins, gems, deaths, finished ? "true" : "false");
}

std::vector<RaceRunner::RaceResult> RaceRunner::Run(Engine& engine, const Options& options, ScriptedInput* script,
                                                    std::ostream& out) {
  std::vector<RaceResult> results;
  if (engine.Get<PhysicsWorld>() == nullptr) {
    log::Error("Headless races need a physics world attached to the engine");
    return results;
  }
  // Only logged: AddAutopilot does nothing without a source, and the races run with an idle
  // player.
  if (options.autopilot && script == nullptr) log::Error("The autopilot has no input source: the player gets no input");
  Session session(engine, options, script);
  if (!session.Start()) return results;
  for (int race = 0; race < options.races; ++race) {
    results.push_back(session.PlayRace());
    out << results.back().ToJson() << '\n';
    // Flushed at once, so finished races stay readable while a later one is running or if it ends
    // the process.
    out.flush();
    // No reload after the last race: three races reload twice. A failed reload keeps the results
    // so far.
    if (race + 1 < options.races && !session.NextRace()) break;
  }
  return results;
}

int RunHeadlessRaces(Engine& engine, int count, bool autopilot, ScriptedInput* script, std::ostream& out) {
  PhysicsWorld world;
  // Read before attaching, because afterwards the engine has a world either way and the shutdown
  // below would lose its condition.
  const bool ownWorld = engine.Get<PhysicsWorld>() == nullptr;
  if (ownWorld) world.Attach(engine);
  RaceRunner::Options options;
  options.races = count;
  options.autopilot = autopilot;
  options.frameRate = engine.time().targetFrameRate;
  const auto results = RaceRunner::Run(engine, options, script, out);
  // The world must go after every collider of the scene.
  if (ownWorld) engine.Shutdown();
  // Compares only how many results came back, so a race that ran out of time still counts towards
  // status 0.
  return static_cast<int>(results.size()) == count ? 0 : 1;
}

}  // namespace zeno
