target_sources(zeno_platform PRIVATE
  scene/component.cpp
  scene/engine.cpp
  scene/game_object.cpp
  scene/scene_manager.cpp
  scene/transform.cpp)
