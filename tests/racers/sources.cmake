# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The pawn's driving model, speed and steering.
target_sources(zeno_game_tests PRIVATE
  racers/pawn_geometry_test.cpp
  racers/pawn_movement_test.cpp
  racers/pawn_speed_test.cpp)
