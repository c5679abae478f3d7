# The scene's object pool and the pooled objects it hands out; the sound component they carry;
# the effect clock, prop debris, flying gems and the race's effect player.
target_sources(zeno_game PRIVATE
  effects/audio_pooled_object.cpp
  effects/destroy_after_time.cpp
  effects/destruction_effect.cpp
  effects/extended_rigidbody.cpp
  effects/game_effect.cpp
  effects/game_effect_pooled_object.cpp
  effects/object_pooling.cpp
  effects/pooled_object.cpp
  effects/race_effect_player.cpp
  effects/world_currency_effect.cpp)
