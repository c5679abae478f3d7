target_sources(zeno_game_tests PRIVATE
  screens/chest_game_test.cpp
  screens/developer_panels_test.cpp
  screens/dialogs_test.cpp
  screens/game_ui_flow_test.cpp
  screens/hud_and_currency_test.cpp
  screens/letters_test.cpp
  screens/level_complete_test.cpp
  screens/loading_view_test.cpp
  screens/main_menu_test.cpp
  screens/menu_screen_test.cpp
  screens/reward_pop_up_test.cpp
  screens/skin_attention_test.cpp
  screens/upgrade_button_test.cpp
  screens/watch_ad_button_test.cpp)
