target_sources(zeno_game_tests PRIVATE
  audio/audio_group_test.cpp
  audio/audio_manager_test.cpp
  audio/object_pooling_test.cpp)
