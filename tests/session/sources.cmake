target_sources(zeno_game_tests PRIVATE
  session/game_logic_flow_test.cpp
  session/rules_progression_test.cpp)
