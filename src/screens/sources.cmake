# The screens: the framework, the race HUD, the currency display and the screens of each state;
# the loading view and the advert markers.
target_sources(zeno_game PRIVATE
  screens/animation_sequence.cpp
  screens/chest_game_screen.cpp
  screens/chest_game_ui_builder.cpp
  screens/chest_prize_draw.cpp
  screens/coin_add_effect.cpp
  screens/currency_effects_holder.cpp
  screens/currency_ui.cpp
  screens/device_content_controller.cpp
  screens/dialogs_ui_builder.cpp
  screens/environment_progression_hud_ui.cpp
  screens/exit_game_screen.cpp
  screens/game_ui.cpp
  screens/game_ui_builder.cpp
  screens/hud_ui.cpp
  screens/in_game_screen.cpp
  screens/interactivity_blocker.cpp
  screens/key_indicator.cpp
  screens/keys_ui.cpp
  screens/level_complete_screen.cpp
  screens/level_time_counter_ui.cpp
  screens/loading_view.cpp
  screens/look_race_view.cpp
  screens/main_menu.cpp
  screens/menu_screen.cpp
  screens/text_char_position.cpp
  screens/watch_ad_button.cpp)
