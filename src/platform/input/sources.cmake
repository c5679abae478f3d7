target_sources(zeno_platform PRIVATE
  input/input.cpp
  input/scripted_input.cpp)
