target_sources(zeno_platform_tests PRIVATE
  platform/lifecycle_test.cpp
  platform/sequence_test.cpp
  platform/stepper_test.cpp
  platform/transform_test.cpp)
