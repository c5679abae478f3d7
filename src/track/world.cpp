/*
 * Builds a level in a fixed order: the old one is destroyed, the save data selects an environment
 * and one of its variations, and the track, background props, materials, static batches and sky
 * follow from that pair. The pair is kept in currentEnvironment and currentVariation, which the
 * later steps read; either may be null, and the steps that need it are then skipped while the rest
 * of the level is still built. Slow motion runs apart from this, as a sequence over several frames
 * that changes the global time scale and gives way to a pause.
 */
#include "track/world.h"

#include "config/orvo_game_config.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/time/time.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "save/game_save_data.h"
#include "save/var.h"
#include "session/game_logic.h"
#include "session/game_state_listener.h"
#include "startup/game_initializer.h"
#include "track/background_props.h"
#include "track/obstacle.h"
#include "track/prop.h"
#include "track/track.h"
#include "track/track_piece_skin.h"
#include "track/track_sound_requests.h"

namespace zeno {

namespace {

// The % operator keeps the sign of its left operand, so a negative remainder is lifted by count
// and reduced again: -1 with a count of 3 gives (-1 + 3) % 3 = 2. The count must not be 0;
// ChooseEnvironment returns on empty lists before it gets here.
int PositiveModulo(int value, int count) {
  return ((value % count) + count) % count;
}

// Without a registered game logic the game counts as running.
bool Paused() {
  const GameLogic* gameLogic = The::gameLogic.get();
  return gameLogic && gameLogic->paused;
}

// Keeps a holder that was set beforehand and otherwise creates an object under the world, so later
// code can use the field either way.
Transform* EnsureHolder(World& world, Transform* holder, const char* name) {
  if (holder) return holder;
  return &world.engine().CreateObject(name, &world.transform()).transform();
}

}  // namespace

void World::OnCreated() {
  The::world = this;
  // The registry's skin lookups follow the variation while this world lives.
  OfferService<EnvironmentSkins>(*this);
  environmentObjectHolder = EnsureHolder(*this, environmentObjectHolder, "Environment Objects");
  garbageHolder = EnsureHolder(*this, garbageHolder, "Garbage");
}

void World::OnFirstFrame() {
  // Applied before the level is generated, because generation reads the save data and the registry
  // at once.
  if (GameInitializer* initializer = GameInitializer::Instance()) initializer->ApplyData();
  GenerateLevel();
}

// ---------------------------------------------------------------- the level

void World::GenerateLevel() {
  // Clearing first lets a repeated call replace the level instead of adding a second one. The
  // environment must be chosen before the track is created, since the track's setup receives it.
  ClearPreviousLevel();
  SetEnvironment();

  GameObject& trackObject = engine().CreateObject("Track", &transform());
  trackObject.transform().SetLocalPosition(glm::vec3(0));
  // glm::quat takes w first, so this is the identity rotation.
  trackObject.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  trackObject.transform().SetLocalScale(glm::vec3(1));
  track = &trackObject.AddComponent<Track>();
  track->Initialize(
      Track::Setup::Current(currentEnvironment.get(), currentVariation, environmentObjectHolder));

  CreateBackgroundProps();
  // The palette is applied to the props and the track contents, so both must exist by now.
  // Batching comes after it, when the renderers have their final materials.
  SetPalette();
  BatchLevel();

  if (!currentEnvironment || !currentVariation) return;
  if (!currentVariation->skybox) {
    log::Error("Environment {} variation {} has no sky; the sky stays as it was", currentEnvironment->name,
               currentVariation->Name);
    return;
  }
  currentVariation->skybox->Setup(Camera::main());
}

void World::ClearPreviousLevel() {
  // The old level's pawns race on nothing once its track is gone (and keep their path space in
  // it), so they go first. The roadside holders of the old pieces live under the environment
  // holder, not under the track.
  if (track) {
    for (const Ref<GameObject>& pawn : track->spawnedPawns())
      if (pawn) engine().DestroyImmediate(*pawn);
    engine().DestroyImmediate(track->gameObject());
  }
  // Cleared at once, since SetPalette and the next clearing test this pointer before they follow
  // it.
  track = nullptr;
  for (const Ref<GameObject>& prop : backgroundProps)
    if (prop) engine().DestroyImmediate(*prop);
  backgroundProps.clear();
  if (!environmentObjectHolder) return;
  // A local copy of the child list, because destroying a holder takes it out of its parent while
  // the loop is still running.
  std::vector<Transform*> roadside = environmentObjectHolder->children();
  for (Transform* holder : roadside)
    engine().DestroyImmediate(holder->gameObject());
}

// Picks a list by the kind of level, wraps the wanted number into it, then picks a variation of
// that entry. Failures leave the result partly filled: both parts are null for an empty list or
// entry, and only the variation is null when the environment has none.
World::EnvironmentChoice World::ChooseEnvironment(const ResourceManager& resources,
                                                  const EnvironmentInputs& inputs) {
  EnvironmentChoice choice;
  const auto& list = inputs.bonus ? resources.bonusEnvironments : resources.environments;
  const char* listName = inputs.bonus ? "bonus environments" : "environments";
  if (list.empty()) {
    log::Error("The registry lists no {}; the level is built without an environment", listName);
    return choice;
  }
  int count = static_cast<int>(list.size());
  int wanted = inputs.bonus ? inputs.bonusLevel : inputs.environmentId;
  int index = PositiveModulo(wanted, count);
  // Bonus levels cycle through their list without a message: bonus level 5 of 3 entries uses entry
  // 2. An environment id of 5 wraps to 2 as well, but is logged as out of range.
  if (!inputs.bonus && index != wanted)
    log::Error("Environment {} is out of range (the registry lists {}); using environment {}", wanted, count,
               index);
  choice.environment = list[static_cast<size_t>(index)];
  if (!choice.environment) {
    log::Error("Entry {} of the {} is empty; the level is built without an environment", index, listName);
    return choice;
  }
  const auto& variations = choice.environment->environmentVariations;
  if (variations.empty()) {
    log::Error("Environment {} has no variations; the level is built without one", choice.environment->name);
    return choice;
  }
  int variationCount = static_cast<int>(variations.size());
  // A bonus level draws its variation at random, while a regular one follows the stage: stage 4
  // with 3 variations gives variation 1.
  int variation = inputs.bonus ? Random::Range(0, variationCount)
                               : PositiveModulo(inputs.environmentStageId, variationCount);
  // Points into the environment's own list, so it is valid only while that environment lives. The
  // shared pointer returned beside it keeps it alive, and the two must be stored and replaced
  // together.
  choice.variation = &variations[static_cast<size_t>(variation)];
  return choice;
}

void World::SetEnvironment() {
  const Var::GameSaveData& save = Var::gameSaveData;
  EnvironmentInputs inputs;
  inputs.bonus = save.transitionLevelActive;
  inputs.bonusLevel = save.levelPack.bonusLevel;
  inputs.environmentId = save.environmentId;
  inputs.environmentStageId = save.environmentStageId;

  ResourceManager* resources = The::resources.get();
  // Without a registry both parts stay null and the level is built without an environment.
  EnvironmentChoice choice = resources ? ChooseEnvironment(*resources, inputs) : EnvironmentChoice{};
  currentEnvironment = choice.environment;
  currentVariation = choice.variation;

  GameScreens& screens = Service<GameScreens>();
  // A regular level whose tutorialLevel is 0 or less takes neither branch and leaves the progress
  // display as it is.
  if (inputs.bonus) {
    screens.HideEnvironmentProgress();
  } else if (save.levelPack.tutorialLevel > 0) {
    screens.ShowEnvironmentProgress(OrvoGameConfig::Current().environmentStageCount, save.environmentStageId);
  }
}

int World::BackgroundPropCount(int minCount, int maxCount, int spawnPointCount, RandomStream& random) {
  int count = std::max(minCount, 0);
  int most = std::max(maxCount, 0);
  // The upper bound is exclusive, hence the + 1: counts 2 and 5 draw from 2 to 5, and 3 spots then
  // cap the result at 3. Counts 4 and 2 give 4 without using the random stream.
  if (count < most) count = random.Range(count, most + 1);
  return std::min(count, std::max(spawnPointCount, 0));
}

void World::CreateBackgroundProps() {
  const BackgroundProps* holder = The::backgroundProps.get();
  if (!holder || !currentVariation || currentVariation->backgroundProps.empty()) return;
  std::vector<Transform*> spots;
  for (Transform* spot : holder->envPropSpawnPoints)
    if (spot) spots.push_back(spot);
  if (spots.empty()) return;

  const auto& templates = currentVariation->backgroundProps;
  int count =
      BackgroundPropCount(currentVariation->minBackgroundPropCount, currentVariation->maxBackgroundPropCount,
                          static_cast<int>(spots.size()), Random::shared());
  // A Fisher-Yates shuffle: the first count spots are then a random choice without repeats. The
  // range includes i itself, so a spot may also stay where it is.
  for (int i = static_cast<int>(spots.size()) - 1; i > 0; --i)
    std::swap(spots[static_cast<size_t>(i)], spots[static_cast<size_t>(Random::Range(0, i + 1))]);

  // Templates are drawn from a bag without putting them back, which delays repeats: with 3
  // templates and 5 props, each entry is used once before two of them come up again.
  std::vector<const Template*> bag = templates;
  for (int i = 0; i < count; ++i) {
    int drawn = Random::Range(0, static_cast<int>(bag.size()));
    // An empty entry still uses up its draw and its spot, so the level can end up with fewer props
    // than count.
    if (const Template* prop = bag[static_cast<size_t>(drawn)]) {
      Transform* spot = spots[static_cast<size_t>(i)];
      // The prop hangs under its spot, not under the track, so this list is what
      // ClearPreviousLevel uses to find and destroy it.
      backgroundProps.emplace_back(&prop->Instantiate(spot->position(), glm::quat(1, 0, 0, 0), spot));
    }
    bag.erase(bag.begin() + drawn);
    // Refilled right after the last entry is taken, so the next draw never sees an empty bag.
    if (bag.empty()) bag = templates;
  }
}

// Objects tagged "Shadow" keep their own material, as do null entries their place: they are
// skipped.
void World::ChangeMaterialInRendererList(const std::vector<MeshRenderer*>& renderers,
                                         const std::shared_ptr<Material>& newMaterial) {
  for (MeshRenderer* renderer : renderers)
    if (renderer && !renderer->gameObject().CompareTag("Shadow")) renderer->SetSharedMaterial(newMaterial);
}

// Works in two independent passes. The variation's palette goes to background props, obstacles and
// props; then the track pieces get materials from the registry by their shape, even when there is
// no palette.
void World::SetPalette() {
  if (currentVariation && currentVariation->palette) {
    const std::shared_ptr<Material>& palette = currentVariation->palette;
    // The pieces, and the contents with them, are hidden by now: every search includes hidden objects.
    for (const Ref<GameObject>& prop : backgroundProps)
      if (prop) ChangeMaterialInRendererList(prop->GetComponentsInChildren<MeshRenderer>(true), palette);
    if (track) {
      for (Obstacle* obstacle : track->obstacles)
        if (obstacle)
          ChangeMaterialInRendererList(obstacle->gameObject().GetComponentsInChildren<MeshRenderer>(true),
                                       palette);
      for (Prop* prop : track->props)
        if (prop) prop->SetupPalette(palette);
    }
  }
  const ResourceManager* resources = The::resources.get();
  if (!track || !resources) return;
  for (TrackPiece* piece : track->allTrackPieces) {
    std::shared_ptr<Material> material = resources->GetTrackPieceMaterialFromSkinPool(piece->shape);
    // A piece with no pooled material, skin or geometry holder keeps the materials it has.
    if (!material || !piece->trackPieceSkin || !piece->trackPieceSkin->geometryHolder) continue;
    for (MeshRenderer* renderer :
         piece->trackPieceSkin->geometryHolder->gameObject().GetComponentsInChildren<MeshRenderer>(true))
      renderer->SetSharedMaterial(material);
  }
}

void World::BatchLevel() {
  Renderer* renderer = engine().Get<Renderer>();
  if (!renderer) return;
  renderer->CombineStatic(gameObject());
  // The holder may have been set to an object outside the world, so it is combined by a call of
  // its own.
  if (environmentObjectHolder) renderer->CombineStatic(environmentObjectHolder->gameObject());
}

// ---------------------------------------------------------------- slow motion

SequenceId World::SlowMotion(float duration, float slowDownScale) {
  if (slowMotion_) StopSequence(slowMotion_);
  slowMotion_ = StartSequence(SlowMotionSequence(duration, slowDownScale));
  return slowMotion_;
}

// Holds the slow scale for duration, then eases back to normal speed. If the game is paused at the
// start, it ends without touching the time scale.
Task World::SlowMotionSequence(float duration, float slowDownScale) {
  if (Paused()) co_return;
  Service<TrackSoundRequests>().PlaySound("slowMotion", transform().position(), false);
  slowMotionEnabled = true;
  Time::SetTimeScale(slowDownScale);
  // Counted in real seconds, because scaled time would stretch with the effect: at scale 0.25, one
  // scaled second lasts four real ones.
  co_await Wait::RealSeconds(duration);
  // While the game is paused (the exit dialog holds the time scale at 0) the recovery waits, so it
  // neither overwrites the pause nor ends with the slow scale left behind for good.
  float t = 0;
  while (t < 1 || Paused()) {
    if (!Paused()) {
      // The factor 2 makes the recovery last half a second of unpaused real time. With a slow
      // scale of 0.2, a curve value of 0.5 gives a time scale of 0.6.
      t += 2 * Time::unscaledDeltaTime();
      Time::SetTimeScale(math::Lerp(slowDownScale, 1.0f, timeCurve.Evaluate(t)));
    }
    co_await Wait::NextFrame();
  }
  // The last step can carry t past 1, so the normal scale is set exactly here.
  Time::SetTimeScale(1);
  slowMotionEnabled = false;
}

}  // namespace zeno
