# The UI toolkit: canvas, rectangles, widgets, animators, text and icons. Drawn through the
# renderer's screen list; works headless without it.
target_sources(zeno_platform PRIVATE
  ui/ui_animator.cpp
  ui/ui_builder.cpp
  ui/ui_canvas.cpp
  ui/ui_clips.cpp
  ui/ui_font.cpp
  ui/ui_icon.cpp
  ui/ui_image.cpp
  ui/ui_input_field.cpp
  ui/ui_mesh.cpp
  ui/ui_model_view.cpp
  ui/ui_rect.cpp
  ui/ui_rich_text.cpp
  ui/ui_scroll_area.cpp
  ui/ui_selectable.cpp
  ui/ui_sprite_atlas.cpp
  ui/ui_text.cpp
  ui/ui_world_follower.cpp)
