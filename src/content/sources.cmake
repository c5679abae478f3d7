# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# The content pack: its data format, loader and the registration of every area's templates.
target_sources(zeno_game PRIVATE
  content/content_pack.cpp
  content/content_data_file.cpp
  content/content_pack_data.cpp
  content/content_registrations.cpp)
# The inventory items' shop settings: prices, unlock rules, collections; emotes and tricks.
target_sources(zeno_game PRIVATE
  content/item_catalogue.cpp)
# The track kit: piece shapes, swept pipe skins, contents, props and environments.
target_sources(zeno_game PRIVATE
  content/environment_kit.cpp
  content/environment_looks.cpp
  content/low_poly_drawing.cpp
  content/prop_skin_looks.cpp
  content/scenery_looks.cpp
  content/track_content_kit.cpp
  content/track_content_layout.cpp
  content/track_kit.cpp
  content/track_piece_kit.cpp
  content/track_pipe_mesh.cpp
  content/track_prop_kit.cpp
  content/track_shape_path.cpp
  content/tunnel_enclosure.cpp)

# The racers: pawn templates, the default vehicle and rider.
target_sources(zeno_game PRIVATE
  content/pawn_looks.cpp
  content/pawn_skin_kit.cpp
  content/pawn_templates.cpp)

# The opponents: team colours and the leader's crown.
target_sources(zeno_game PRIVATE
  content/opponent_kit.cpp)

# The race's particle effects, read from assets/content/effects.json.
target_sources(zeno_game PRIVATE
  content/effect_kit.cpp)

# The pickups: coins, gems, keys, letters, the magnet and the lightning.
target_sources(zeno_game PRIVATE
  content/letter_glyphs.cpp
  content/pickup_kit.cpp)
# The sounds: every sound group and both music loops, synthesised from assets/sounds/.
target_sources(zeno_game PRIVATE
  content/sound_kit.cpp
  content/sound_recipes.cpp)
# Synthesis runs at start-up (in the background) and in tests: optimise it even in debug builds.
set_source_files_properties(content/sound_recipes.cpp
  PROPERTIES COMPILE_OPTIONS "-O2")
