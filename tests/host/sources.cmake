# The host: booting the game every way it is run, and whole headless races on it.
target_sources(zeno_game_tests PRIVATE
  host/autopilot_choice_test.cpp
  host/balance_report_test.cpp
  host/connected_parts_test.cpp
  host/game_host_test.cpp
  host/race_runner_test.cpp
  host/shop_script_test.cpp
  host/track_map_test.cpp)
