# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The shop screen: its tabs, cells, price labels and its layout.
target_sources(zeno_game PRIVATE
  shop/color_switch.cpp
  shop/gem_offer_shop_element.cpp
  shop/price_ui.cpp
  shop/shop_builder.cpp
  shop/shop_element.cpp
  shop/shop_item.cpp
  shop/shop_item_kinds.cpp
  shop/shop_screen.cpp
  shop/shop_tab.cpp
  shop/shop_tab_button.cpp
  shop/shop_tabs.cpp)
