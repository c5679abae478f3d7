target_sources(zeno_game_tests PRIVATE
  inventory/inventory_rules_test.cpp)
