# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# Track kit: pieces, lanes, path nodes, surfaces, props and obstacles.
target_sources(zeno_game PRIVATE
  track/object_randomizer.cpp
  track/obstacle_animator.cpp
  track/obstacle_motion.cpp
  track/prop.cpp
  track/prop_graphics.cpp
  track/prop_skin.cpp
  track/prop_type_table.cpp
  track/surface.cpp
  track/track_element.cpp
  track/track_piece.cpp
  track/object_spawner.cpp
  track/track_piece_content.cpp
  track/track_piece_finish.cpp)
# Levels, rhythms, the track builder and the world.
target_sources(zeno_game PRIVATE
  track/background_props.cpp
  track/sky_clouds.cpp
  track/curved_world.cpp
  track/level_plan.cpp
  track/object_rotation.cpp
  track/skybox.cpp
  track/stage_debris_cluster_animator.cpp
  track/track.cpp
  track/track_dump.cpp
  track/track_rhythm.cpp
  track/transition_level_title.cpp
  track/world.cpp)
