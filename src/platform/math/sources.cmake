target_sources(zeno_platform PRIVATE
  math/mathf.cpp
  math/number_suffix.cpp
  math/parse_float.cpp
  math/rotation.cpp)
