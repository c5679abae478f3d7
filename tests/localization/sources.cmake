target_sources(zeno_game_tests PRIVATE
  localization/localization_format_test.cpp
  localization/localization_manager_test.cpp
  localization/localization_service_text_test.cpp
  localization/localization_table_test.cpp
  localization/localized_number_test.cpp)
set_source_files_properties(localization/localization_table_test.cpp PROPERTIES
  COMPILE_DEFINITIONS ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
