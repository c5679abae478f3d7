target_sources(zeno_game_tests PRIVATE
  startup/launch_options_test.cpp
  startup/services_offline_test.cpp
  startup/startup_gather_test.cpp
  startup/startup_order_test.cpp)
set_source_files_properties(startup/services_offline_test.cpp PROPERTIES
  COMPILE_DEFINITIONS ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
