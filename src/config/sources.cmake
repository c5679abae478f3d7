# Every tunable of the game, read from the remote configuration.
target_sources(zeno_game PRIVATE
  config/orvo_game_config.cpp)
