# The two save records, their files and the holder of both.
target_sources(zeno_game PRIVATE
  save/game_save_data.cpp
  save/player_name.cpp
  save/save_calendar_clock.cpp
  save/save_data.cpp
  save/save_game_inputs.cpp
  save/settings_save_data.cpp
  save/var.cpp)
