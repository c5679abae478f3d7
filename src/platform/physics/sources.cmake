target_sources(zeno_platform PRIVATE
  physics/box_collider.cpp
  physics/capsule_collider.cpp
  physics/collider.cpp
  physics/mesh_collider.cpp
  physics/physics_layers.cpp
  physics/physics_world.cpp
  physics/rigid_body.cpp
  physics/sphere_collider.cpp
  physics/triangle_ray_index.cpp)
# Bullet stays inside the physics sources: game code never sees its headers.
target_link_libraries(zeno_platform PRIVATE PkgConfig::BULLET)
