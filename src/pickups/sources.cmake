# The pickups on the track: coins, gems, keys, letters and power-ups, and the magnet they hand out.
target_sources(zeno_game PRIVATE
  pickups/coin.cpp
  pickups/currency_item.cpp
  pickups/currency_pickup.cpp
  pickups/gem.cpp
  pickups/item.cpp
  pickups/key_pickup.cpp
  pickups/letter_item.cpp
  pickups/lightning_strike_item.cpp
  pickups/magnet.cpp
  pickups/magnet_power_up.cpp
  pickups/melee_ring.cpp
  pickups/melee_weapon.cpp
  pickups/pickup_feedback.cpp
  pickups/pickup_trigger.cpp
  pickups/powerup_item.cpp
  pickups/track_pickup_service.cpp
  pickups/weapon.cpp
  pickups/weapon_item.cpp
  pickups/weapon_system.cpp)
