# The game state machine, the session flow of a race and the progression rules.
target_sources(zeno_game PRIVATE
  session/game_logic.cpp
  session/var_rules.cpp)
