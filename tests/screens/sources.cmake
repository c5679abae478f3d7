target_sources(zeno_game_tests PRIVATE
  screens/loading_view_test.cpp)
