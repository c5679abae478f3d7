# Sound groups and their clip choice, the static way to play them, a playing sound, the mixer
# controller.
target_sources(zeno_game PRIVATE
  audio/audio.cpp
  audio/audio_group.cpp
  audio/audio_manager.cpp
  audio/game_music.cpp
  audio/game_sound.cpp
  audio/haptics_switch.cpp)
