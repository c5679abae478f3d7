# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The pawn: driving model in track coordinates, speed and steering, and its looks and effects.
target_sources(zeno_game PRIVATE
  racers/pawn.cpp
  racers/pawn_effects.cpp
  racers/pawn_geometry.cpp
  racers/pawn_race_defaults.cpp
  racers/pawn_skins.cpp
  racers/pawn_speed.cpp
  racers/pawn_state_hash.cpp
  racers/pawn_track.cpp
  racers/wheel.cpp)
# The player: one-finger control, the game camera and the autopilot.
target_sources(zeno_game PRIVATE
  racers/autopilot.cpp
  racers/autopilot_blockers.cpp
  racers/autopilot_skill.cpp
  racers/autopilot_slips.cpp
  racers/game_camera.cpp
  racers/inventory_item.cpp
  racers/player.cpp)
# Opponents, the race order and the race events: deaths, respawns, the finish, the crown, grab and throw.
target_sources(zeno_game PRIVATE
  racers/boss.cpp
  racers/opponent.cpp
  racers/pawn_race_events.cpp
  racers/race_logic.cpp
  racers/race_sounds.cpp
  racers/ragdoll.cpp
  racers/thrown_rider.cpp
  racers/treasure_boss.cpp)
