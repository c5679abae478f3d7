target_sources(zeno_platform PRIVATE
  app/app.cpp)
