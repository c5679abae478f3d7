target_sources(zeno_platform PRIVATE
  time/fixed_stepper.cpp
  time/time.cpp)
