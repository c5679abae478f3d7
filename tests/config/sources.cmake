target_sources(zeno_game_tests PRIVATE
  config/config_record_test.cpp)
