# Start-up: the initializer that outlives scenes and the loading sequence.
target_sources(zeno_game PRIVATE
  startup/game_initializer.cpp
  startup/loading_screen.cpp
  startup/zeno_rally_initializer.cpp
  startup/zeno_rally_initializer_tutorials.cpp)
