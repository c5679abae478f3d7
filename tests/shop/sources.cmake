target_sources(zeno_game_tests PRIVATE
  shop/color_switch_test.cpp
  shop/gem_offer_test.cpp
  shop/shop_acquire_test.cpp
  shop/shop_flow_test.cpp
  shop/shop_layout_test.cpp)
