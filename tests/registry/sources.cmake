target_sources(zeno_game_tests PRIVATE
  registry/registry_content_set_test.cpp
  registry/registry_lookup_test.cpp)
