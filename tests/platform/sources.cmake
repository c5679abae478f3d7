target_sources(zeno_platform_tests PRIVATE
  platform/audio_mixer_test.cpp
  platform/audio_system_test.cpp
  platform/json_record_test.cpp
  platform/lifecycle_test.cpp
  platform/scene_context_test.cpp
  platform/log_test.cpp
  platform/math_test.cpp
  platform/physics_body_test.cpp
  platform/physics_probe_test.cpp
  platform/physics_query_test.cpp
  platform/physics_trigger_test.cpp
  platform/random_test.cpp
  platform/sequence_test.cpp
  platform/stepper_test.cpp
  platform/storage_test.cpp
  platform/transform_test.cpp
  platform/ui_toolkit_test.cpp)
