target_sources(zeno_platform PRIVATE
  math/mathf.cpp
  math/rotation.cpp)
