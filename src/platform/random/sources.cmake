target_sources(zeno_platform PRIVATE
  random/random.cpp)
