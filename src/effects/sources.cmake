# The scene's object pool and the pooled objects it hands out; the sound component they carry.
target_sources(zeno_game PRIVATE
  effects/audio_pooled_object.cpp
  effects/game_sound.cpp
  effects/object_pooling.cpp
  effects/pooled_object.cpp)
