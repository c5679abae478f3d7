# Clips, sources and listener, the mixer with its decibel parameters, the voice pool, and synthesis.
target_sources(zeno_platform PRIVATE
  audio/audio_clip.cpp
  audio/audio_mixer.cpp
  audio/audio_source.cpp
  audio/audio_system.cpp
  audio/synth.cpp
  audio/wav_file.cpp)
# Synthesis runs at start-up (in the background) and in tests: optimise it even in debug builds.
set_source_files_properties(audio/synth.cpp PROPERTIES COMPILE_OPTIONS "-O2")
