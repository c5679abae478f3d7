#pragma once

#include "platform/scene/ref.h"

namespace zeno {

class BackgroundProps;
class Boss;
class GameCamera;
class GameLogic;
class GameUI;
class Player;
class RaceLogic;
class ResourceManager;
class World;

// The scene's main objects, each set by the object itself when it is created (`The::world = this;`)
// and overwritten by the next one of its kind after a scene reload. The slots are weak references:
// once their object is destroyed they read as null, so nothing dangles between two scenes.
class The {
 public:
  The() = delete;

  static inline Ref<GameLogic> gameLogic;
  static inline Ref<RaceLogic> raceLogic;
  static inline Ref<GameUI> gameUI;
  static inline Ref<Player> player;
  static inline Ref<Boss> boss;
  static inline Ref<World> world;
  static inline Ref<ResourceManager> resources;
  static inline Ref<GameCamera> camera;
  static inline Ref<BackgroundProps> backgroundProps;
};

}  // namespace zeno
