target_sources(zeno_platform PRIVATE
  sequence/sequence_runner.cpp
  sequence/task.cpp)
