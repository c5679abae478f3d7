# Race screen stand-ins, the loading view and the advert markers.
target_sources(zeno_game PRIVATE
  screens/device_content_controller.cpp
  screens/loading_view.cpp
  screens/look_race_overlay.cpp
  screens/look_race_view.cpp
  screens/look_tap_to_play.cpp)
