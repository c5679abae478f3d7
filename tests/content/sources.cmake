# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The content pack's loader and format.
target_sources(zeno_game_tests PRIVATE
  content/content_pack_test.cpp
  content/environment_looks_test.cpp
  content/low_poly_test.cpp
  content/prop_skin_looks_test.cpp
  content/sound_kit_test.cpp
  content/track_content_layout_test.cpp
  content/tunnel_enclosure_test.cpp)
set_source_files_properties(content/content_pack_test.cpp content/environment_looks_test.cpp
  content/prop_skin_looks_test.cpp content/track_content_layout_test.cpp PROPERTIES
  COMPILE_DEFINITIONS ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
