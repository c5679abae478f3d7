# The screens: the framework, the race HUD, the currency display and the screens of each state;
# the loading view and the advert markers.
target_sources(zeno_game PRIVATE
  screens/after_race_screens.cpp
  screens/animation_sequence.cpp
  screens/chest_game_screen.cpp
  screens/chest_game_ui_builder.cpp
  screens/chest_prize_draw.cpp
  screens/coin_add_effect.cpp
  screens/currency_effects_holder.cpp
  screens/currency_ui.cpp
  screens/debug_menu.cpp
  screens/device_content_controller.cpp
  screens/dialogs_ui_builder.cpp
  screens/duels_screen.cpp
  screens/environment_progression_hud_ui.cpp
  screens/exit_game_screen.cpp
  screens/game_over_screen.cpp
  screens/game_ui.cpp
  screens/game_ui_builder.cpp
  screens/hud_ui.cpp
  screens/in_game_screen.cpp
  screens/interactivity_blocker.cpp
  screens/key_indicator.cpp
  screens/keys_ui.cpp
  screens/letter_ui.cpp
  screens/letter_word_clock.cpp
  screens/letter_word_view.cpp
  screens/letters_screen.cpp
  screens/letters_ui_builder.cpp
  screens/level_complete_screen.cpp
  screens/level_screen_shots.cpp
  screens/level_time_counter_ui.cpp
  screens/loading_view.cpp
  screens/look_race_view.cpp
  screens/main_menu.cpp
  screens/menu_screen.cpp
  screens/menu_screens.cpp
  screens/move_object_tool.cpp
  screens/name_input_field.cpp
  screens/options_screen.cpp
  screens/rate_us_screen.cpp
  screens/reward_pop_up.cpp
  screens/screen_kit.cpp
  screens/secret_menu.cpp
  screens/settings_button.cpp
  screens/skin_attention_button.cpp
  screens/skin_attention_ui_builder.cpp
  screens/social_button.cpp
  screens/social_row.cpp
  screens/star_controller.cpp
  screens/text_char_position.cpp
  screens/upgrade_button.cpp
  screens/upgrade_ui_builder.cpp
  screens/version_info.cpp
  screens/watch_ad_button.cpp)

# The version record of the developer panel: when and where this build was configured.
string(TIMESTAMP ZENO_BUILD_DATE "%Y-%m-%d")
string(TIMESTAMP ZENO_BUILD_TIME "%H:%M")
cmake_host_system_information(RESULT ZENO_BUILD_DEVICE QUERY HOSTNAME)
execute_process(COMMAND git rev-list --count HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE ZENO_BUILD_COUNT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT ZENO_BUILD_COUNT)
  set(ZENO_BUILD_COUNT 0)
endif()
set_source_files_properties(screens/version_info.cpp PROPERTIES COMPILE_DEFINITIONS
  "ZENO_BUILD_DATE=\"${ZENO_BUILD_DATE}\";ZENO_BUILD_TIME=\"${ZENO_BUILD_TIME}\";ZENO_BUILD_DEVICE=\"${ZENO_BUILD_DEVICE}\";ZENO_BUILD_COUNT=\"${ZENO_BUILD_COUNT}\"")
if(ZENO_DEVELOPMENT_BUILD)
  set_property(SOURCE screens/debug_menu.cpp APPEND PROPERTY COMPILE_DEFINITIONS ZENO_DEVELOPMENT_BUILD)
endif()
