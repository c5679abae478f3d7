# The registry of designer-made templates and the records read before instancing them.
target_sources(zeno_game PRIVATE
  registry/content_set.cpp
  registry/level.cpp
  registry/resource_manager.cpp
  registry/track_shape_type.cpp)
