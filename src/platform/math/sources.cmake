target_sources(zeno_platform PRIVATE
  math/rotation.cpp)
