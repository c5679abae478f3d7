# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# Track kit: pieces, lanes, path nodes, props, obstacles and the content kit.
target_sources(zeno_game_tests PRIVATE
  track/piece_chain_test.cpp)
