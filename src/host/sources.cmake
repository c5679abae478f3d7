# The host: the one boot path of the game (engine, services, physics, devices, scenes) and the
# headless race runner on top of it.
target_sources(zeno_game PRIVATE
  host/game_host.cpp
  host/balance_plots.cpp
  host/balance_report.cpp
  host/balance_summary.cpp
  host/balance_table.cpp
  host/game_scene.cpp
  host/menu_script.cpp
  host/race_runner.cpp
  host/picture.cpp
  host/track_map.cpp)
