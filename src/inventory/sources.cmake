# Each area adds its own target_sources block below; paths are relative to this folder's parent.
# Owning items: granting, buying, the race prize queue and showing items on the player.
target_sources(zeno_game PRIVATE
  inventory/inventory.cpp)
