target_sources(zeno_platform PRIVATE
  storage/json_record.cpp
  storage/preferences.cpp
  storage/storage.cpp)
# A page's data folder is a memory copy of the browser's persistent storage; elsewhere the files are
# the lasting copy already.
if(EMSCRIPTEN)
  target_sources(zeno_platform PRIVATE storage/lasting_copy_web.cpp)
else()
  target_sources(zeno_platform PRIVATE storage/lasting_copy.cpp)
endif()
