# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The pawn's driving model, speed and steering.
target_sources(zeno_game_tests PRIVATE
  racers/pawn_determinism_test.cpp
  racers/pawn_sounds_test.cpp
  racers/pawn_geometry_test.cpp
  racers/pawn_movement_test.cpp
  racers/pawn_speed_test.cpp
  racers/pawn_templates_test.cpp
  racers/ray_hit_lookup_test.cpp)
# The player's control, the game camera and the autopilot.
target_sources(zeno_game_tests PRIVATE
  racers/boss_test.cpp
  racers/camera_view_test.cpp
  racers/player_control_test.cpp
  racers/smooth_motion_test.cpp)
# Opponents, the race order and the race events.
target_sources(zeno_game_tests PRIVATE
  racers/death_respawn_test.cpp
  racers/grab_throw_test.cpp
  racers/opponent_driving_test.cpp
  racers/race_logic_order_test.cpp)
