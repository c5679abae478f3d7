target_sources(zeno_platform PRIVATE
  log/log.cpp)
