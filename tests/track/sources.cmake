# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# Track kit: pieces, lanes, path nodes, props, obstacles and the content kit.
target_sources(zeno_game_tests PRIVATE
  track/piece_chain_test.cpp
  track/prop_break_test.cpp
  track/prop_type_table_test.cpp)
target_sources(zeno_game_tests PRIVATE
  track/kit_build_test.cpp)
set_source_files_properties(track/kit_build_test.cpp PROPERTIES
  COMPILE_DEFINITIONS ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
# Levels, rhythms, the track builder and the world.
target_sources(zeno_game_tests PRIVATE
  track/level_plan_test.cpp
  track/rhythm_mapping_test.cpp
  track/track_build_test.cpp
  track/track_kit_level_test.cpp
  track/world_environment_test.cpp)
