target_sources(zeno_game_tests PRIVATE
  pickups/pickup_collect_test.cpp
  pickups/power_up_test.cpp
  pickups/spawner_rules_test.cpp
  pickups/weapon_test.cpp)
