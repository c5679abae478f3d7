#pragma once

#include <memory>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "registry/environment_skins.h"
#include "track/environment.h"

namespace zeno {

class GameObject;
class Material;
class MeshRenderer;
class RandomStream;
class ResourceManager;
class Track;
class Transform;

// The scene component that generates the level once per scene load: it picks the environment and
// its variation, creates the track, scatters background props, applies the palette and the track
// materials, combines static meshes for drawing and sets up the sky. Registers as The::world. It
// also offers a slow-motion effect.
class World : public Component, public EnvironmentSkins {
 public:
  using EnvironmentVariation = Environment::EnvironmentVariation;

  // The environment of the next level and its variation; both null when the registry lists none.
  class EnvironmentChoice {
   public:
    std::shared_ptr<const Environment> environment;
    const EnvironmentVariation* variation = nullptr;
  };

  // What the environment choice reads from the save.
  class EnvironmentInputs {
   public:
    bool bonus = false;
    int bonusLevel = 0;
    int environmentId = 0;
    int environmentStageId = 0;
  };

  Track* track = nullptr;
  std::shared_ptr<const Environment> currentEnvironment;
  // Time-scale recovery of slow motion over t from 0 to 1.
  math::Curve timeCurve = math::Curve::EaseInOut(0, 0, 1, 1);
  // Receives the pieces' roadside holders; created under the world when not set.
  Transform* environmentObjectHolder = nullptr;
  // Receives the break effects of props; created under the world when not set.
  Transform* garbageHolder = nullptr;
  bool slowMotionEnabled = false;
  const EnvironmentVariation* currentVariation = nullptr;
  std::vector<Ref<GameObject>> backgroundProps;

  void GenerateLevel();
  void SetEnvironment();
  void CreateBackgroundProps();
  void SetPalette();
  void BatchLevel();
  static void ChangeMaterialInRendererList(const std::vector<MeshRenderer*>& renderers,
                                           const std::shared_ptr<Material>& newMaterial);
  // Stops a running slow motion and starts a new one.
  SequenceId SlowMotion(float duration, float slowDownScale);

  // --- EnvironmentSkins
  const std::vector<TrackGeometrySkin>* CurrentVariationSkins() const override {
    return currentVariation ? &currentVariation->trackGeometrySkin : nullptr;
  }

  static EnvironmentChoice ChooseEnvironment(const ResourceManager& resources,
                                             const EnvironmentInputs& inputs);
  // How many background props a level gets: a draw between the two counts (negative ones count
  // as 0; a minimum not below the maximum is taken as it is), never more than there are spots.
  static int BackgroundPropCount(int minCount, int maxCount, int spawnPointCount, RandomStream& random);

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void ClearPreviousLevel();
  Task SlowMotionSequence(float duration, float slowDownScale);

  SequenceId slowMotion_ = 0;
};

}  // namespace zeno
