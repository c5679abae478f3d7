# Each area adds its own target_sources block below; paths are relative to this folder's parent.
target_sources(zeno_game_tests PRIVATE
  core/localization_format_test.cpp
  core/localization_manager_test.cpp
  core/localization_service_text_test.cpp
  core/localization_table_test.cpp
  core/localized_number_test.cpp)
set_source_files_properties(core/localization_table_test.cpp PROPERTIES
  COMPILE_DEFINITIONS ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

# Save data and settings.
target_sources(zeno_game_tests PRIVATE
  core/save_files_test.cpp
  core/save_rules_test.cpp)

# The resource registry.
target_sources(zeno_game_tests PRIVATE
  core/registry_content_set_test.cpp
  core/registry_lookup_test.cpp)

# Game state machine, session flow and progression rules.
target_sources(zeno_game_tests PRIVATE
  core/game_logic_flow_test.cpp
  core/rules_progression_test.cpp)

# Remote configuration, services and start-up.
target_sources(zeno_game_tests PRIVATE
  core/config_record_test.cpp
  core/services_offline_test.cpp
  core/startup_gather_test.cpp
  core/startup_order_test.cpp)
set_source_files_properties(core/services_offline_test.cpp PROPERTIES
  COMPILE_DEFINITIONS ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
