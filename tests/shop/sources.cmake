target_sources(zeno_game_tests PRIVATE
  shop/gem_offer_test.cpp
  shop/shop_acquire_test.cpp
  shop/shop_flow_test.cpp
  shop/shop_layout_test.cpp)
