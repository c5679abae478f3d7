# Each area adds its own target_sources block below; paths are relative to this folder's parent.
target_sources(zeno_game PRIVATE
  core/localization_format.cpp
  core/localization_list.cpp
  core/localization_manager.cpp
  core/localization_system_language.cpp
  core/localized_number.cpp
  core/localized_text.cpp
  core/localized_text_transformation.cpp
  core/localized_text_widget.cpp
  core/orvo_localized_text.cpp
  core/plural_block.cpp)

# Save data and settings.
target_sources(zeno_game PRIVATE
  core/game_save_data.cpp
  core/save_calendar_clock.cpp
  core/save_data.cpp
  core/save_game_inputs.cpp
  core/settings_save_data.cpp
  core/var.cpp)

# The resource registry.
target_sources(zeno_game PRIVATE
  core/content_set.cpp
  core/device_content_controller.cpp
  core/resource_manager.cpp)

# Remote configuration and start-up.
target_sources(zeno_game PRIVATE
  core/game_initializer.cpp
  core/loading_screen.cpp
  core/orvo_game_config.cpp
  core/zeno_rally_initializer.cpp
  core/zeno_rally_initializer_tutorials.cpp)

# Game state machine, session flow and progression rules.
target_sources(zeno_game PRIVATE
  core/game_logic.cpp
  core/var_rules.cpp)
