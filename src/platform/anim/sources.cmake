# Rider skeletons posed by animators with named parameters, and meshes whose parts follow bones.
target_sources(zeno_platform PRIVATE
  anim/animator.cpp
  anim/char_animator.cpp
  anim/limp_body.cpp
  anim/pawn_skeleton.cpp
  anim/pose_detail.cpp
  anim/rider_poses.cpp
  anim/rigged_mesh.cpp
  anim/show_hide_animator.cpp
  anim/skeleton_pose.cpp
  anim/vehicle_animator.cpp)
