target_sources(zeno_platform PRIVATE
  math/mathf.cpp
  math/number_suffix.cpp
  math/rotation.cpp)
