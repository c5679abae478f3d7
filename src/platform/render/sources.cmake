target_sources(zeno_platform PRIVATE
  render/bounds.cpp
  render/camera.cpp
  render/draw_list.cpp
  render/font.cpp
  render/frustum.cpp
  render/material.cpp
  render/mesh.cpp
  render/mesh_renderer.cpp
  render/particle_system.cpp
  render/primitives.cpp
  render/screen_draw_list.cpp
  render/shader_globals.cpp
  render/shader_property.cpp
  render/shader_values.cpp
  render/static_batcher.cpp
  render/texture.cpp
  render/trail_renderer.cpp)
# Fonts are found through fontconfig and baked with stb_truetype; neither reaches game headers. A
# page has no fontconfig: its font is packed with the assets where the fallback search looks.
target_link_libraries(zeno_platform PRIVATE zeno_stb PkgConfig::FONTCONFIG)
if(NOT EMSCRIPTEN)
  set_property(SOURCE render/font.cpp APPEND PROPERTY COMPILE_DEFINITIONS ZENO_FONTCONFIG=1)
endif()
