target_sources(zeno_platform PRIVATE
  app/app.cpp
  app/child_processes.cpp
  app/device_platform.cpp
  app/system_shell.cpp)
