target_sources(zeno_game_tests PRIVATE
  effects/destruction_effect_test.cpp
  effects/extended_rigidbody_test.cpp
  effects/game_effect_pool_test.cpp)
