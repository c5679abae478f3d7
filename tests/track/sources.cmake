# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# Track kit: pieces, lanes, path nodes, props, obstacles and the content kit.
target_sources(zeno_game_tests PRIVATE
  track/piece_chain_test.cpp
  track/prop_break_test.cpp)
target_sources(zeno_game_tests PRIVATE
  track/kit_build_test.cpp)
set_source_files_properties(track/kit_build_test.cpp PROPERTIES
  COMPILE_DEFINITIONS ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
