target_sources(zeno_platform PRIVATE
  storage/json_record.cpp
  storage/preferences.cpp
  storage/storage.cpp)
