include(${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cmake)
