# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The pawn: driving model in track coordinates, speed and steering, and its looks and effects.
target_sources(zeno_game PRIVATE
  racers/pawn.cpp
  racers/pawn_animator.cpp
  racers/pawn_effects.cpp
  racers/pawn_geometry.cpp
  racers/pawn_race_defaults.cpp
  racers/pawn_speed.cpp
  racers/pawn_track.cpp)
