include(${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cmake)
target_sources(zeno_bench PRIVATE physics_bench.cpp)
target_sources(zeno_bench PRIVATE track_bench.cpp)
