target_sources(zeno_game_tests PRIVATE
  save/save_crash_test.cpp
  save/save_files_test.cpp
  save/save_rules_test.cpp)
