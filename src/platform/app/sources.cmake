target_sources(zeno_platform PRIVATE
  app/app.cpp
  app/system_shell.cpp)
