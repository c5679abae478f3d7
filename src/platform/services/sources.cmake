target_sources(zeno_platform PRIVATE
  services/asset_folder.cpp
  services/game_services.cpp
  services/offline_game_services.cpp
)
# The build tree carries a copy of assets/ beside the executables' folders, where AssetsFolder()
# looks; an installed game carries it next to the executable.
target_compile_definitions(zeno_platform PRIVATE ZENO_SOURCE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
add_custom_target(zeno_assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/assets
  COMMENT "Copying assets into the build tree")
add_dependencies(zeno_platform zeno_assets)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets DESTINATION bin)
