# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The pawn's driving model, speed and steering.
target_sources(zeno_game_tests PRIVATE
  racers/pawn_determinism_test.cpp
  racers/pawn_geometry_test.cpp
  racers/pawn_movement_test.cpp
  racers/pawn_speed_test.cpp
  racers/pawn_templates_test.cpp
  racers/pawn_scratch_test.cpp)
# The player's control, the game camera, the autopilot and the headless race runner.
target_sources(zeno_game_tests PRIVATE
  racers/race_runner_test.cpp)
